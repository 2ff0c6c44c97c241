-- The certificates' rows:
--
-- OTROS      1 Ana Pérez Gil (architect, full address)   2 Luis Ruiz (architect, no address)
--            3 Estudio Norte SLP (architects' company)   4 Marta Gómez (technical architect)
--            5 Obras Sur (contractor)   6 Pedro Sanz (architect)   7 Rosa Vidal (architect)
--            8 Juan Mora (architect)   9 Eva Ramos (architect)
-- CLIENTES   1 Promociones del Sur SA (no representative)   2 Inversiones Centro SL (represented)
-- REPRESENTANTES 1 Carmen Ortiz (administradora)
-- Proyectos_A 1 "Vivienda unifamiliar" two architects, visa 05/03/2024, coordinator 1
--             2 "Nave industrial" seven architects and the own company, no visa date
--             3 "Reforma de local" no architects   4 "Ampliación" only the own company
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli,
    Provincia_Cli, NumColegiado, Colegio)
VALUES (1, 'Arquitecto', 0, 'Ana', 'Pérez Gil', '12345678Z', 'Calle Mayor 3',
    '45001', 'Toledo', 'Toledo', '1234', 'COA Castilla-La Mancha');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, NumColegiado)
VALUES (2, 'ARQUITECTO', 0, 'Luis',
    'Ruiz', '77');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, "Dirección_Cli", Municipio_Cli, NumColegiado)
    VALUES (3, 'ARQUITECTO', 1, 'Estudio Norte SLP', '', 'Paseo 2 ', 'Cuenca', 'S-9');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli)
VALUES (4, 'ARQUITECTO TECNICO', 0, 'Marta', 'Gómez');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli)
VALUES (5, 'CONSTRUCTOR', 0, 'Obras', 'Sur');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, Colegio)
VALUES (6, 'ARQUITECTO', 0, 'Pedro', 'Sanz', 'COAM');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli)
VALUES (7, 'ARQUITECTO', 0, 'Rosa', 'Vidal');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli)
VALUES (8, 'ARQUITECTO', 0, 'Juan', 'Mora');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli)
VALUES (9, 'ARQUITECTO', 0, 'Eva', 'Ramos');
INSERT INTO CLIENTES (Codigo_Cli, esR, Nombre_Cli, Ape_Cli, NIF)
VALUES (1, -1, 'Promociones', 'del Sur SA', 'A111');
INSERT INTO CLIENTES (Codigo_Cli, esR, Nombre_Cli, Ape_Cli, NIF)
VALUES (2, 1, 'Inversiones', 'Centro SL', 'B222');
INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, Representacion)
    VALUES (1, 'Carmen', 'Ortiz', '333C', 'Administradora');
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia, EXPFV, Codigo_Cliente,
    Codigo_SeguridadSalud)
VALUES (1, 'Vivienda unifamiliar', 'Calle Mayor 3', 'Villanueva', 'Toledo', '2024-03-05', 1, 1);
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia, Codigo_Cliente, Codigo_Representante,
    ARQREG, Codigo_SeguridadSalud)
VALUES (2, 'Nave industrial', 'Polígono 4', 'Cuenca', 'Cuenca', 2, 1, 3, 4);
INSERT INTO Proyectos_A (PryCod, Trabajo) VALUES (3, 'Reforma de local');
INSERT INTO Proyectos_A (PryCod, Trabajo) VALUES (4, 'Ampliación');
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad)
    VALUES (1, 1, '1234', '60', 0, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad)
    VALUES (1, 2, '77', '40', NULL, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad)
    VALUES (2, 3, 'S-9', '', 0, 1);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad)
    VALUES (2, 6, '10', '20', 1, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad)
    VALUES (2, 7, '11', '20', 1, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad)
    VALUES (2, 8, '12', '20', 0, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad)
    VALUES (2, 9, '13', '20', 0, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad)
    VALUES (2, 1, '1234', '20', 0, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad)
    VALUES (4, 3, 'S-9', '100', 0, 1);
