-- The frame's test window stores its note in form A2's tables, for project 1.
INSERT INTO Proyectos_A (PryCod, Trabajo) VALUES (1, 'Vivienda');
