-- Form A3's rows beside vivienda.sql: project 1 has a client and two architects, 2 the practice's own company, 3 nothing more.
-- Reference costs: a use with Ct 1,2 and Cc 0,9, one with Ct 12, and one with Ct 9999.
INSERT INTO Config (Municipio, Modulo) VALUES ('Villanueva de la Sierra', 485);
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia)
VALUES (2, 'Nave industrial', NULL, NULL, NULL);
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento) VALUES (3, 'Reforma de local', 'Plaza 1');
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (1, 1, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (1, 2, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (2, 1, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (2, 3, 1);
INSERT INTO Costes (CODIGO, TIPO, DESCRIPCION, CT, CC)
VALUES ('V1', 'VIVIENDAS', 'Vivienda unifamiliar', 1.2, 0.9);
INSERT INTO Costes (CODIGO, TIPO, DESCRIPCION, CT, CC) VALUES ('G1', 'GARAJES', 'Garaje', 1, 1.1);
INSERT INTO Costes (CODIGO, TIPO, DESCRIPCION, CT, CC) VALUES ('N1', 'NAVES', 'Nave', 12, 9999);
