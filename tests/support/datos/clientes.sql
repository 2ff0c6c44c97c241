-- Clients 1 (a person), 2 (a company acting through representative 1) and 3 (client 1's namesake,
-- esR Null); representatives 1 and 2; the projects and withholding certificates that copy them.
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli, Provincia_Cli, Tfno_Cli, tf, TelMovil, Fax_Cli, Correo_Cli, Otros, esR)
VALUES (1, 'Luis', 'Sanz', '1A', 'Calle 1', '42001', 'Soria', 'Soria', '111', '222', '333', '444', 'l@s.es', 'nota', -1);
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli, Provincia_Cli, Tfno_Cli, tf, TelMovil, Fax_Cli, Correo_Cli, Otros, esR)
VALUES (2, 'Obras SA', '', 'B2', 'Plaza 2', '42002', 'Almazán', 'Soria', '555', '556', '557', '558', 'o@o.es', '', 1);
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli, Provincia_Cli, Tfno_Cli, tf, TelMovil, Fax_Cli, Correo_Cli, Otros, esR)
VALUES (3, 'Luis', 'Sanz', '1A', 'Calle 1', '42001', 'Soria', 'Soria', '111', '222', '333', '444', 'l@s.es', 'nota', NULL);
INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli, Provincia_Cli, Tfno_Cli, tf, TelMovil, Fax_Cli, Correo_Cli, Otros, Representacion)
VALUES (1, 'Eva', 'Ruiz', '3C', 'Rep 1', '42003', 'Soria', 'Soria', '777', '778', '779', '780', 'e@r.es', '', 'Administradora');
INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli, Provincia_Cli, Tfno_Cli, tf, TelMovil, Fax_Cli, Correo_Cli, Otros, Representacion)
VALUES (2, 'Otro', 'Rep', '4D', 'Rep 2', '42004', 'Soria', 'Soria', '1', '2', '3', '4', 'o@r.es', '', 'Apoderado');
INSERT INTO Proyectos_A (PryCod, Codigo_Cliente, CLINOM, CLINIF, CLITEL, Codigo_Representante, REPNOM, REPNIF)
VALUES (1, 1, 'Luis Sanz', '1A', '111', 2, 'Otro Rep', '4D');
INSERT INTO Proyectos_A (PryCod, Codigo_Cliente, CLINOM, CLINIF, CLITEL, Codigo_Representante, REPNOM, REPNIF)
VALUES (2, 2, 'Obras SA', 'B2', '555', 1, 'Eva Ruiz', '3C');
INSERT INTO Proyectos_A (PryCod, Codigo_Cliente, CLINOM, CLINIF, CLITEL, Codigo_Representante, REPNOM, REPNIF)
VALUES (3, 3, 'Luis Sanz', '1A', '111', 1, 'Eva Ruiz', '3C');
INSERT INTO datosB4 (PAGCOD, PAGNOM, PAGNIF, TipoCertificado) VALUES (1, 'Luis Sanz', '1A', 'A');
INSERT INTO datosB4 (PAGCOD, PAGNOM, PAGNIF, TipoCertificado, PERCOD, TipoPerceptor)
VALUES (1, 'Ana García', '9A', 'P', 9, 'AR');
INSERT INTO datosB4 (PAGCOD, PAGNOM, TipoCertificado, PERCOD, PERNOM, TipoPerceptor)
VALUES (7, 'Ana García', 'P', 1, 'Luis Sanz', 'CL');
INSERT INTO datosB4 (PAGCOD, PAGNOM, PAGNIF, TipoCertificado) VALUES (2, 'Obras SA', 'B2', 'A');
INSERT INTO datosB4 (PAGCOD, PAGNOM, PAGNIF, TipoCertificado) VALUES (3, 'Luis Sanz', '1A', 'A');
