-- Architects 1 and 2 (code 1 also a client's code), technical architect 3, contractor 5; clients 1
-- and 2; projects 1 and 2 of client 1, project 3 of client 2. Invoices: architect 1 on projects 1
-- and 2 (two years), on project 3, and architect 2 on project 1.
INSERT INTO Config (Municipio, IVA, IRPF, AgenciaTributaria) VALUES ('Toledo', 16, 15, 'Toledo');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli)
    VALUES (1, 'Arquitecto', 0, 'Ana', 'Pérez Gil', '12345678Z', NULL, '45001', 'Toledo');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli)
VALUES (2, 'ARQUITECTO', 0, 'Luis', 'Mora');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli)
VALUES (3, 'ARQUITECTO TECNICO', 0, 'Eva', 'Sanz');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli)
VALUES (5, 'CONSTRUCTOR', 0, 'Obras', 'Sur');
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF)
VALUES (1, NULL, 'Promociones del Sur SA', 'B45000000');
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli) VALUES (2, 'Juan', 'Gómez');
INSERT INTO Proyectos_A (PryCod, Trabajo, Codigo_Cliente) VALUES (1, 'Vivienda', 1);
INSERT INTO Proyectos_A (PryCod, Trabajo, Codigo_Cliente) VALUES (2, 'Nave', 1);
INSERT INTO Proyectos_A (PryCod, Trabajo, Codigo_Cliente) VALUES (3, 'Local', 2);
INSERT INTO datosB1B3B4 (PRYCOD, ARQCOD, IMPORTE, IRPF, FECHA) VALUES (1, 1, 1000, 150, '2007');
INSERT INTO datosB1B3B4 (PRYCOD, ARQCOD, IMPORTE, IRPF, FECHA) VALUES (2, 1, 1000, 150, '2008');
INSERT INTO datosB1B3B4 (PRYCOD, ARQCOD, IMPORTE, IRPF) VALUES (3, 1, 500, 75);
INSERT INTO datosB1B3B4 (PRYCOD, ARQCOD, IMPORTE, IRPF) VALUES (1, 2, 300, 45);
