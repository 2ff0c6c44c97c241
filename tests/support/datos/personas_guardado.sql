-- The rows other tables keep of the professionals: architect 1 (a person, number 100), company 2
-- (registration number 100 too), contractor 3, and client 1, whose code is the architect's.
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, NumColegiado, Colegio, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli, Provincia_Cli, Tfno_Cli, Tfno_Cli1, TelMovil, Fax_Cli, Correo_Cli, Otros)
VALUES (1, 'ARQUITECTO', 0, 100, 'Soria', 'Ana', 'García', '1A', 'Calle 1', '42001', 'Soria', 'Soria', '111', '222', '333', '444', 'ana@a.es', 'nota');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, NumColegiado, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli, Provincia_Cli, Tfno_Cli, Fax_Cli, TelMovil, Correo_Cli)
VALUES (2, 'ARQUITECTO', 1, 100, 'Estudio', '', 'B2', 'Plaza 2', '42002', 'Almazán', 'Soria', '555', '666', '777', 'e@e.es');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli)
VALUES (3, 'CONSTRUCTOR', 0, 'Pedro', 'Obras');
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli) VALUES (1, 'Cliente', 'Uno');
INSERT INTO Config (CodArq1, CodArq2, Arq1Nom, Arq2Nom, Arq1Col, Arq2Col, CodSoc, SocNom, SocReg, NIF, Domicilio, CP, Municipio, Provincia, Telefono, Fax, TfnMovil, CorreoElectronico, PaginaWeb)
VALUES (1, 1, 'Ana García', 'Ana García', '100', '100', 2, '', '100', 'N', 'D', 'C', 'M', 'P', 'T', 'F', 'Mv', 'E', 'W');
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol) VALUES (1, 1, '100');
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol) VALUES (1, 2, '100');
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol) VALUES (2, 1, '0100');
INSERT INTO datosB1B3B4 (ARQCOD, ARQNOM, ARQNIF) VALUES (1, 'Ana García', '1A');
INSERT INTO datosB1B3B4 (ARQCOD, ARQNOM, ARQNIF) VALUES (2, 'Estudio', 'B2');
INSERT INTO datosB4 (PERCOD, PERNOM, TipoCertificado) VALUES (1, 'Ana García', 'A');
INSERT INTO datosB4 (PERCOD, PERNOM, TipoCertificado, TipoPerceptor) VALUES (1, 'Ana García', 'P', 'AR');
INSERT INTO datosB4 (PERCOD, PERNOM, TipoCertificado, TipoPerceptor) VALUES (1, 'Cliente Uno', 'P', 'CL');
INSERT INTO datosB4 (PERCOD, PERNOM, TipoCertificado) VALUES (2, 'Estudio', 'A');
INSERT INTO Proyectos_A (PryCod, Codigo_Constructor, CONNOM) VALUES (1, 3, 'Pedro Obras');
INSERT INTO Proyectos_A (PryCod, Codigo_Constructor, CONNOM) VALUES (2, 1, 'Otro');
