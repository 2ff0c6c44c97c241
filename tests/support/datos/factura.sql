-- Architects 1 (Ana Pérez Gil), 2 (Null first name) and 4 (empty surname); a contractor 5; client 1
-- of project 1; project 2 without client; project 3 whose client has no row.
INSERT INTO Config (Municipio, IVA, IRPF, AgenciaTributaria)
VALUES ('Villanueva de la Sierra', 16, 15, 'Toledo');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli,
    Provincia_Cli, Tfno_Cli)
VALUES (1, 'Arquitecto', 0, 'Ana', 'Pérez Gil', '12345678Z', 'Calle Real 1', '45001',
    'Toledo', 'Toledo', '925000000');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (2, 'ARQUITECTO', 0, NULL, 'Ruiz');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (4, 'ARQUITECTO', 0, 'Luis', '');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli)
VALUES (5, 'CONSTRUCTOR', 0, 'Obras', 'Sur');
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli, Provincia_Cli,
    Tfno_Cli)
VALUES (1, NULL, 'Promociones del Sur SA', 'B45000000', 'Plaza 2', '45002', 'Toledo', 'Toledo', '925111111');
INSERT INTO Proyectos_A (PryCod, Trabajo, Codigo_Cliente) VALUES (1, 'Vivienda unifamiliar aislada', 1);
INSERT INTO Proyectos_A (PryCod, Trabajo) VALUES (2, 'Nave industrial');
INSERT INTO Proyectos_A (PryCod, Trabajo, Codigo_Cliente) VALUES (3, 'Reforma de local', 9);
