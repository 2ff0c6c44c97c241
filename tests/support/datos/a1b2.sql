-- People and projects of the sheets. Architects 1 to 7 are persons, 5 a company of architects;
-- 2 has no street; 20 is the practice's own company; 30 is no architect. Clients: 1 acts alone
-- (esR Null), 2 acts alone (esR -1), 3 is represented. Projects: 1 with one architect, 3 with
-- three, 4 with four and the own company stored between them (with a stale sheet number), 7 with
-- seven rows (a company, a row without code, an architect deleted since, then four persons), 9
-- with the own company alone.
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, Dirección_Cli, Municipio_Cli, Colegio, NumColegiado)
VALUES (1, 'Arquitecto', 0, 'Ana', 'Gil', 'C/ Sol 1', 'Toledo', 'COA Madrid', NULL),
       (2, 'ARQUITECTO', 0, 'Luis', 'Sanz', NULL, 'Cuenca', NULL, NULL),
       (3, 'ARQUITECTO', 0, 'Eva', 'Ruiz', ' C/ Luna 2 ', '  ', 'COA CLM', NULL),
       (4, 'ARQUITECTO', 0, 'Pablo', 'Mora', 'Av. Mar 5', 'Cádiz', NULL, NULL),
       (5, 'ARQUITECTO', 1, 'Estudio Norte SLP', '', 'C/ Norte 9', 'Ávila', NULL, 77),
       (6, 'ARQUITECTO', 0, 'Rosa', 'Vega', 'C/ Río 3', 'Soria', NULL, NULL),
       (7, 'ARQUITECTO', 0, 'Juan', 'Paz', 'C/ Paz 7', 'Teruel', NULL, NULL),
       (20, 'ARQUITECTO', 1, 'Arquitectos Asociados SLP', '', '  C/ Mayor 10  ', 'Toledo', NULL, 4321),
       (30, 'CONSTRUCTOR', 0, 'Obras', 'Sur', NULL, NULL, NULL, NULL);
INSERT INTO CLIENTES (Codigo_Cli, esR, Nombre_Cli, Ape_Cli, NIF, Dirección_Cli, Municipio_Cli, Provincia_Cli, cp,
    Tfno_Cli, Correo_Cli)
VALUES (1, NULL, 'Promociones', 'Sur SA', 'A45000001', 'C/ Sur 1', 'Toledo', 'Toledo', '45001', '925000000', NULL),
       (2, -1, 'Marta', 'López', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
       (3, 1, 'Inmobiliaria', 'Centro SL', 'B16000002', 'C/ Centro 4', 'Cuenca', 'Cuenca', '16001', NULL, 'c@c.es');
INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, Dirección_Cli, Representacion)
VALUES (1, 'Luis', 'Gómez', '12345678Z', 'C/ Olmo 8', 'Administrador'),
       (2, NULL, NULL, '87654321X', NULL, NULL);
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia, PRYF1, PRYF2, PRYF3, PRYF4,
    Codigo_Cliente, Codigo_Representante, ARQREG, ARQSOC)
VALUES (1, 'Vivienda unifamiliar', 'C/ Alta 1', 'Toledo', 'Toledo', 1, 0, NULL, 1, 1, NULL, NULL, NULL),
       (3, 'Nave industrial', NULL, 'Cuenca', 'Cuenca', 0, 1, 0, 0, 3, 1, 20, 'Sociedad antigua'),
       (4, 'Local comercial', 'Plaza 2', NULL, NULL, NULL, NULL, NULL, NULL, 2, NULL, 99, NULL),
       (7, 'Edificio de viviendas', 'C/ Baja 7', 'Ávila', 'Ávila', 1, 1, 1, 1, 3, 2, 20, NULL),
       (9, 'Sin arquitectos', NULL, NULL, NULL, 0, 0, 0, 0, NULL, NULL, NULL, NULL);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad, NumImpreso)
VALUES (1, 1, '1001', '100,00', 0, 0, NULL),
       (3, 2, '1002', '50,00', 1, 0, NULL),
       (3, 3, NULL, '25,00', NULL, 0, NULL),
       (3, 5, 'S-77', '25,00', 0, 0, NULL),
       (4, 1, '1001', '25,00', 0, 0, NULL),
       (4, 20, NULL, NULL, NULL, 1, 1),
       (4, 2, '1002', '25,00', 0, 0, NULL),
       (4, 3, '1003', '25,00', 0, 0, NULL),
       (4, 4, '1004', '25,00', 0, 0, NULL),
       (7, 5, 'S-77', '10,00', 0, 0, NULL),
       (7, NULL, '0000', '10,00', 0, 0, NULL),
       (7, 99, '9999', '10,00', 0, 0, NULL),
       (7, 2, '1002', '10,00', 1, 0, NULL),
       (7, 6, '1006', '20,00', 1, 0, NULL),
       (7, 7, '1007', '20,00', 0, 0, NULL),
       (7, 1, '1001', '20,00', 0, 0, NULL),
       (9, 20, NULL, NULL, NULL, 1, NULL);
INSERT INTO datosA1B2 (Clave, PRYCOD, PRYNOM, OBS1SI, OBS1NO, OBS2SI, OBS2NO, CONDICIONES, LUGAR_A1, FECHA_A1,
    LUGAR_B2, FECHA_B2, TIPODOC)
VALUES (1, 3, 'Nave industrial', 'X', '', '', 'X', 'Pago a 30 días', 'Toledo', '2 de enero de 2025', '', '', 'A1'),
       (2, 4, 'Local comercial', 'X', '', 'X', '', 'De un A1 migrado', '', '', 'Cuenca', '3 de enero de 2025', 'B2');
