-- The rows of the list tests: people, projects and reference costs that carry accents, mixed case
-- and hostile text (apostrophes, "%", "_", SQL fragments). Codes are fixed, so that tests name rows
-- by their keys:
--
-- OTROS      1 José MUÑOZ García (nº 123)   2 ana o'neill (nº 12)   3 Estudio 100% Arquitectura (company, nº 45)
--            4 Carlos Pérez_López (nº 7, company flag Null)   5 Robert'); DROP TABLE OTROS;-- Tables (nº 99)
--            10 Ángel Álvarez (nº 500, category written "Arquitecto")   architects
--            6 Lucía Núñez (nº 300)   7 Óscar Martín (nº 301)   technical architects
--            8 Construcciones Ñandú   9 Obras García e Hijos   contractors
-- CLIENTES   1 María Muñoz   2 Empresa S.L. (representative 1)   3 Pedro (Null surname, esR -1)
--            4 Juan O'Brien (representative 99, missing)
-- Proyectos_A 1 "2004/001" visa 05/03/2004   2 "2008/010" visa 31/01/2008, end 05/03/2008
--            3 "2010_5" no dates   4 "-12" visa 31/12/2012
-- Costes     C1 (Ct 1.5, Cc 1.25)   C10 (Ct 1234.5, Cc 1)   C2 (Ct 0.8, no Cc)
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, NumColegiado, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp,
                   Municipio_Cli, Provincia_Cli, Tfno_Cli, Fax_Cli, TelMovil, Correo_Cli) VALUES
 (1, 'ARQUITECTO', 0, 123, 'José', 'MUÑOZ García', '12345678Z', 'Calle Mayor, 1', '05001', 'Ávila', 'ÁVILA',
  '920000001', '920000002', '600000001', 'jose@example.es'),
 (2, 'ARQUITECTO', 0, 12, 'ana', 'o''neill', 'X1234567L', 'Plaza Zorrilla 3', '47001', 'Valladolid', 'Valladolid',
  NULL, NULL, NULL, NULL),
 (3, 'ARQUITECTO', 1, 45, 'Estudio 100% Arquitectura', '', 'B12345674', 'Gran Vía 10', '28013', 'Madrid', 'Madrid',
  '910000000', NULL, NULL, 'estudio@example.es'),
 (4, 'ARQUITECTO', NULL, 7, 'Carlos', 'Pérez_López', '11111111H', NULL, NULL, 'Burgos', 'Burgos',
  NULL, NULL, NULL, NULL),
 (5, 'ARQUITECTO', 0, 99, 'Robert''); DROP TABLE OTROS;--', 'Tables', '22222222J', NULL, NULL, 'León', 'León',
  NULL, NULL, NULL, NULL),
 (10, 'Arquitecto', 0, 500, 'Ángel', 'Álvarez', '99999999R', NULL, NULL, 'Segovia', 'Segovia', NULL, NULL, NULL, NULL),
 (6, 'ARQUITECTO TECNICO', 0, 300, 'Lucía', 'Núñez', '33333333P', NULL, NULL, 'Ávila', 'Ávila', NULL, NULL, NULL, NULL),
 (7, 'ARQUITECTO TECNICO', 0, 301, 'Óscar', 'Martín', '44444444A', NULL, NULL, 'Soria', 'Soria', NULL, NULL, NULL, NULL),
 (8, 'CONSTRUCTOR', 0, NULL, 'Construcciones Ñandú', '', 'B99999999', NULL, NULL, 'Toledo', 'Toledo',
  NULL, NULL, NULL, NULL),
 (9, 'CONSTRUCTOR', 0, NULL, 'Obras', 'García e Hijos', 'B88888888', NULL, NULL, 'Cuenca', 'Cuenca',
  NULL, NULL, NULL, NULL);
INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, Representacion) VALUES
 (1, 'Luis', 'Gómez', '66666666Q', 'Administrador');
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, Municipio_Cli, esR) VALUES
 (1, 'María', 'Muñoz', '44444444A', 'Zamora', NULL),
 (2, 'Empresa S.L.', '', 'B11111111', 'Zamora', 1),
 (3, 'Pedro', NULL, '123456', 'Palencia', -1),
 (4, 'Juan', 'O''Brien', '55512345X', 'Lugo', 99);
INSERT INTO Proyectos_A (PryCod, EXPNUM, Trabajo, Emplazamiento, Municipio, Provincia, EXPFV, EXPFFO) VALUES
 (1, '2004/001', 'Vivienda unifamiliar', 'C/ Real 5', 'Ávila', 'Ávila', '2004-03-05', NULL),
 (2, '2008/010', 'Reforma de ÁTICO', 'Av. de España 1', 'Valladolid', 'Valladolid', '2008-01-31', '2008-03-05'),
 (3, '2010_5', 'Nave 50% industrial', NULL, 'Burgos', 'Burgos', NULL, NULL),
 (4, '-12', 'Local', 'Plaza 2', 'León', 'León', '2012-12-31', NULL);
INSERT INTO Costes (CODIGO, TIPO, DESCRIPCION, CT, CC) VALUES
 ('C1', 'Vivienda', 'Unifamiliar aislada', 1.5, 1.25),
 ('C2', 'Industrial', 'Nave', 0.8, NULL),
 ('C10', 'Comercial', 'Local_comercial', 1234.5, 1);
INSERT INTO datosA1B2 (Clave, PRYNOM, LUGAR_A1, FECHA_A1, LUGAR_B2, FECHA_B2, TIPODOC) VALUES
 (1, 'Vivienda unifamiliar', 'Ávila', '05/03/2004', NULL, NULL, 'A1'),
 (2, 'Reforma de ÁTICO', NULL, NULL, 'Valladolid', '01/02/2008', 'B2');
INSERT INTO datosB4 (Clave, PERNOM, PAGNOM, Ejercicio, NumJustificante, ImporteIntegro, TipoCertificado) VALUES
 (1, 'José MUÑOZ García', 'María Muñoz', '2008', '1', '100', 'A'),
 (2, 'ana o''neill', 'Estudio 100% Arquitectura', '2009', '2', '200', 'P');
