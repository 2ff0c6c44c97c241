-- The practice's town, which every impreso proposes as the place it is signed in.
INSERT INTO Config (Municipio) VALUES ('Villanueva de la Sierra');
