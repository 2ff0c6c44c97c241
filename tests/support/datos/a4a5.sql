-- Architects 1 to 4 and 6 are persons, 5 a company, 8 a person without a name; 20 the practice's
-- own company. Projects: 1 with one architect and two authors, no visa date; 2 with four
-- architects, the own company, a visa date and authors of which one is gone, one has no code and
-- one has no name; 3 with the own company whose record is gone; 4 with no architects, no client
-- and Null municipality and province.
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, Dirección_Cli, Municipio_Cli, Colegio, NumColegiado)
VALUES (1, 'Arquitecto', 0, 'Ana', 'Gil', 'C/ Sol 1', 'Toledo', 'COA Madrid', NULL),
       (2, 'ARQUITECTO', 0, 'Luis', 'Sanz', NULL, 'Cuenca', NULL, NULL),
       (3, 'ARQUITECTO', 0, 'Eva', 'Ruiz', 'C/ Luna 2', NULL, NULL, NULL),
       (4, 'ARQUITECTO', 0, 'Pablo', 'Mora', 'Av. Mar 5', 'Cádiz', NULL, NULL),
       (5, 'ARQUITECTO', 1, 'Estudio Norte SLP', '', 'C/ Norte 9', 'Ávila', NULL, 77),
       (8, 'ARQUITECTO', 0, NULL, NULL, NULL, NULL, NULL, NULL),
       (20, 'ARQUITECTO', 1, 'Arquitectos Asociados SLP', '', 'C/ Mayor 10', 'Toledo', NULL, 4321);
INSERT INTO CLIENTES (Codigo_Cli, esR, Nombre_Cli, Ape_Cli) VALUES (1, NULL, 'Promociones', 'Sur SA');
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia, EXPFV, Codigo_Cliente, ARQREG, ARQSOC)
VALUES (1, 'Vivienda unifamiliar', 'C/ Alta 1', 'Toledo', 'Toledo', NULL, 1, NULL, 'Antigua'),
       (2, 'Nave industrial', ' Polígono 3 ', 'Cuenca', 'Cuenca', '2024-03-05', 9, 20, NULL),
       (3, 'Local comercial', NULL, 'Ávila', NULL, NULL, NULL, 99, NULL),
       (4, 'Sin arquitectos', NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad)
VALUES (1, 1, '1001', '100,00', 0, 0),
       (2, 2, '1002', '25,00', 1, 0), (2, 20, NULL, NULL, NULL, 1), (2, 3, '1003', '25,00', 1, 0),
       (2, 5, 'S-77', '25,00', 0, 0), (2, 4, '1004', '25,00', 0, 0),
       (3, 99, NULL, NULL, NULL, 1), (3, 1, '1001', '50,00', 0, 0), (3, 4, '1004', '50,00', 0, 0);
INSERT INTO Autores_Proyecto (PryCod, Codigo_Arq) VALUES (1, 1), (1, 2),
       (2, 3), (2, 99), (2, NULL), (2, 8), (2, 4);
INSERT INTO datosA4A5 (Clave, PRYCOD, PRYNOM, TIPODOC, LUGARVIS, FECHAVIS, LUGARA4, FECHAA4)
VALUES (1, 2, 'Nave industrial', 'A4', 'Cuenca', NULL, 'Cuenca', '2 de enero de 2025');
INSERT INTO datosA4A5 (Clave, PRYCOD, PRYNOM, TIPODOC, PLAMUN, FAPMUN, PLAPAR, FAPPAR, OBS, PLAN1, PROY6, LUGARA5,
    FECHAA5)
VALUES (2, 1, 'Vivienda unifamiliar', 'A5', 'PGOU', '12/04/2001', NULL, NULL, 'Sin observaciones', 'Libre', NULL,
    'Toledo', '3 de enero de 2025');
