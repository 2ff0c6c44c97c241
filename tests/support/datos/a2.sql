-- Form A2's rows beside vivienda.sql: a contractor 5; projects 1 with a client and two architects,
-- 2 with the practice's own company, 3 without architects, 4 whose own company has no record.
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli)
VALUES (5, 'CONSTRUCTOR', 0, 'Obras', 'Sur');
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia, Codigo_Cliente)
    VALUES (2, 'Nave industrial', NULL, NULL, NULL, 9);
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento) VALUES (3, 'Reforma de local', 'Plaza 1');
INSERT INTO Proyectos_A (PryCod, Trabajo) VALUES (4, 'Ampliación');
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (1, 1, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (1, 5, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (1, 2, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (2, 1, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (2, 3, 1);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (4, 99, 1);
