-- Architects: 1 the practice's company, 2 to 4 persons, 5 a company of others; technical
-- architects 10 and 11; contractor 20; client 1 acting through representative 1, client 2 alone.
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, NumColegiado, Nombre_Cli, Ape_Cli)
VALUES (1, 'ARQUITECTO', 1, 900, 'Estudio SL', ''),
       (2, 'ARQUITECTO', 0, 101, 'Ana', 'Sanz'),
       (3, 'ARQUITECTO', 0, 102, 'Luis', 'Gil'),
       (4, 'ARQUITECTO', 0, 103, 'Eva', 'Ruiz'),
       (5, 'ARQUITECTO', 1, 950, 'Otra SL', ''),
       (10, 'ARQUITECTO TECNICO', 0, 501, 'Pedro', 'Mar'),
       (11, 'ARQUITECTO TECNICO', 0, NULL, 'Rosa', 'Paz'),
       (20, 'CONSTRUCTOR', 1, NULL, 'Obras SA', '');
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, esR)
VALUES (1, 'Promo', 'SA', 'B1', 1),
       (2, 'Juan', 'Paz', '1Z', NULL);
INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, Representacion)
VALUES (1, 'Marta', 'Ros', '2Y', 'Administradora');
INSERT INTO Config (CodSoc, CodArq1, CodArq2) VALUES (1, 2, 3);
INSERT INTO PROVINCIAS_BRENIX ("descripción") VALUES ('Soria'), (NULL), ('Burgos');
