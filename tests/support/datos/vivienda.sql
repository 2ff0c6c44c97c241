-- Architects 1 (Ana Pérez Gil), 2 (Null first name) and the practice's own company 3 (its name
-- stored with blanks around it); client 1; project 1, "Vivienda unifamiliar aislada" of client 1
-- with its visa date and file numbers.
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli)
VALUES (1, 'Arquitecto', 0, 'Ana', 'Pérez Gil');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (2, 'ARQUITECTO', 0, NULL, 'Ruiz');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli)
VALUES (3, 'ARQUITECTO', 1, ' Estudio Norte SLP ', '');
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli) VALUES (1, 'Promociones', 'del Sur SA');
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia, EXPNUM, EXPREF, EXPFV, EXPFFO,
    Codigo_Cliente)
VALUES (1, 'Vivienda unifamiliar aislada', 'Calle Mayor 3', 'Villanueva', 'Toledo', '2024/0153',
    'REF-88', '2024-03-05', NULL, 1);
