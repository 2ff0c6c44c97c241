-- The sample practice: its settings, architects, technical architects, contractor, clients,
-- projects and reference costs. Codes are given so that the stored impresos can name them.
INSERT INTO Config (Municipio, Provincia, Modulo, IVA, IRPF, AgenciaTributaria)
    VALUES ('Villanueva de la Sierra', 'Toledo', 550, 21, 15, 'Delegación de Toledo');

INSERT INTO OTROS (Codigo_Cli, Categoria, esS, NumColegiado, Colegio, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp,
    Municipio_Cli, Provincia_Cli, Tfno_Cli, Correo_Cli) VALUES
    (1, 'ARQUITECTO', 0, 4127, 'Toledo', 'Ana', 'Pérez Gil', '12345678Z', 'Calle Mayor 3', '45001', 'Toledo', 'Toledo',
     '925 123 456', 'ana.perez@estudio.es'),
    (2, 'ARQUITECTO', 0, 3980, 'Madrid', 'Luis', 'Martín Ruiz', '87654321X', 'Plaza de España 8', '28008', 'Madrid',
     'Madrid', '914 567 890', 'luis.martin@estudio.es'),
    (3, 'ARQUITECTO', 1, 112, 'Toledo', 'Estudio Norte SLP', '', 'B45123452', 'Calle Real 12', '45002', 'Toledo',
     'Toledo', '925 222 333', 'info@estudionorte.es'),
    (4, 'ARQUITECTO TECNICO', 0, 2045, 'Toledo', 'Marta', 'Gómez Sanz', '11223344B', 'Calle Ancha 5', '45003', 'Toledo',
     'Toledo', '925 444 555', 'marta.gomez@correo.es'),
    (5, 'CONSTRUCTOR', 0, NULL, NULL, 'Construcciones', 'Sol S.A.', 'A45987658', 'Polígono Sur 4', '45500', 'Torrijos',
     'Toledo', '925 777 888', 'obras@consol.es'),
    (6, 'ARQUITECTO', 0, 4210, 'Toledo', 'Pedro', 'Sanz Herrero', '10000006C', 'Calle del Prado 6', '45001', 'Toledo',
     'Toledo', '925 000 006', 'pedro.sanz@estudio.es'),
    (7, 'ARQUITECTO', 0, 4211, 'Toledo', 'Rosa', 'Vidal Roca', '10000007K', 'Calle del Prado 7', '45001', 'Toledo',
     'Toledo', '925 000 007', 'rosa.vidal@estudio.es'),
    (8, 'ARQUITECTO', 0, 4212, 'Toledo', 'Juan', 'Mora Castillo', '10000008E', 'Calle del Prado 8', '45001', 'Toledo',
     'Toledo', '925 000 008', 'juan.mora@estudio.es'),
    (9, 'ARQUITECTO', 0, 4213, 'Toledo', 'Eva', 'Ramos Delgado', '10000009T', 'Calle del Prado 9', '45001', 'Toledo',
     'Toledo', '925 000 009', 'eva.ramos@estudio.es'),
    (10, 'ARQUITECTO', 0, 4214, 'Toledo', 'Teresa', 'Fernández Arias', '10000010R', 'Calle del Prado 10', '45001',
     'Toledo', 'Toledo', '925 000 010', 'teresa.fernandez@estudio.es'),
    (11, 'ARQUITECTO TECNICO', 0, 2046, 'Toledo', 'Jorge', 'Lara Vidal', '22222222J', 'Calle Nueva 1', '45005', 'Toledo',
     'Toledo', '600 222 333', 'jorge@lara.es'),
    (12, 'ARQUITECTO TECNICO', 0, 2047, 'Toledo', 'Elena', 'Ruiz Campos', '44444444A', 'Calle Alta 4', '45006', 'Toledo',
     'Toledo', '600 333 444', 'elena@ruiz.es'),
    (13, 'ARQUITECTO TECNICO', 0, 2048, 'Toledo', 'Pablo', 'Serrano Gil', '55555555K', 'Calle Baja 6', '45007', 'Toledo',
     'Toledo', '600 444 555', 'pablo@serrano.es');

-- The company client acts through its representative.
INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli, Provincia_Cli,
    Representacion) VALUES (1, 'Carmen', 'Ortiz Navarro', '33333333P', 'Calle Ancha 5', '45003', 'Toledo', 'Toledo',
    'Administradora');
INSERT INTO CLIENTES (Codigo_Cli, esR, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli, Provincia_Cli,
    Tfno_Cli) VALUES
    (1, 1, 'Promociones', 'del Sur S.A.', 'A45111226', 'Avenida de Europa 20', '45005', 'Toledo', 'Toledo',
     '925 100 200'),
    (2, NULL, 'Pedro', 'Sánchez Gil', '22334455Y', 'Calle del Pozo 7', '45200', 'Illescas', 'Toledo', '925 300 400'),
    (3, NULL, 'Carmen', 'López Díaz', '33445566R', 'Calle Nueva 2', '45600', 'Talavera de la Reina', 'Toledo',
     '925 500 600');

INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia, EXPNUM, EXPREF, EXPFV, EXPFFO,
    PRYF1, PRYF2, PRYF3, PRYF4, Codigo_Cliente, CLINOM) VALUES
    (1, 'Vivienda unifamiliar aislada', 'Calle Mayor 3', 'Villanueva de la Sierra', 'Toledo', '2024-0153', 'REF-88',
     '2024-03-05', NULL, 1, 0, 0, 0, 2, 'Pedro Sánchez Gil'),
    (2, 'Edificio de 12 viviendas y garaje', 'Avenida de Europa 20', 'Toledo', 'Toledo', '2023-0871', 'REF-61',
     '2023-10-17', '2025-06-30', 1, 0, 0, 0, 1, 'Promociones del Sur S.A.'),
    (3, 'Reforma de local comercial', 'Plaza Mayor 1', 'Talavera de la Reina', 'Toledo', '2024-0420', 'REF-93',
     '2024-09-12', NULL, 1, 0, 0, 0, 3, 'Carmen López Díaz'),
    (4, 'Nave industrial', 'Polígono Sur 4', 'Torrijos', 'Toledo', '2022-0310', 'REF-40', '2022-05-23',
     '2023-11-08', 1, 0, 0, 0, 1, 'Promociones del Sur S.A.');
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, EsAutorProyecto, PerteneceSociedad,
    EsPropiaSociedad) VALUES
    (1, 1, '4127', '100,00', 0, 0, 0), (2, 1, '4127', '50,00', 0, 0, 0), (2, 2, '3980', '50,00', 0, 0, 0),
    (3, 2, '3980', '100,00', 0, 0, 0), (4, 1, '4127', '100,00', 0, 0, 0);

-- A project with every agent: seven architects (three sheets of the impresos that list them), the
-- client's representative, two technical architects and the contractor. Its title is as long as
-- its box takes, longer than the boxes that show it. The commission goes to the architects
-- themselves: the practice's own company takes no part (ARQREG Null).
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia, EXPNUM, EXPREF, EXPFV, EXPFFO,
    PRYF1, PRYF2, PRYF3, PRYF4, Codigo_Cliente, CLINOM, Codigo_Representante, REPNOM, Codigo_SeguridadSalud, ARQREG)
    VALUES (5, 'EDIFICIO DE 12 VIVIENDAS, LOCALES COMERCIALES Y GARAJES EN LA CALLE MAYOR, ESQUINA A PLAZA DE ESPAÑA',
    'Calle Mayor 3, esquina a la plaza de España', 'Villanueva de la Sierra', 'Toledo', '2024-0502', 'REF-97',
    '2024-03-05', '2025-06-30', 1, 0, 1, 1, 1, 'Promociones del Sur S.A.', 1, 'Carmen Ortiz Navarro', 1, NULL);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, EsAutorProyecto, PerteneceSociedad,
    EsPropiaSociedad) VALUES
    (5, 1, '4127', '40,00', 1, 0, 0), (5, 2, '3980', '10,00', 1, 0, 0), (5, 6, '4210', '10,00', 1, 0, 0),
    (5, 7, '4211', '10,00', 1, 0, 0), (5, 8, '4212', '10,00', 1, 0, 0), (5, 9, '4213', '10,00', 1, 0, 0),
    (5, 10, '4214', '10,00', 1, 0, 0);
INSERT INTO Autores_Proyecto (PryCod, Codigo_Arq) VALUES (5, 1), (5, 2), (5, 6), (5, 7), (5, 8), (5, 9), (5, 10);
INSERT INTO Aparejadores_Proyecto (PryCod, Codigo_Apa) VALUES (5, 4), (5, 11);
INSERT INTO Constructores_Proyecto (PryCod, Codigo_Cons) VALUES (5, 5);

INSERT INTO Costes (CODIGO, TIPO, DESCRIPCION, CT, CC)
    VALUES ('V1', 'VIVIENDAS', 'Viviendas plurifamiliares en manzana cerrada con garaje y trasteros', 1.2, 0.9);
