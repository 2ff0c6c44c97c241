-- One stored impreso of every kind, every field filled, most of them on project 5: the A2 of the
-- first project as the user guide shows it, the A2 of project 5 with every row, the invoice with
-- thirty fee lines and the notice with ten people. The copies of people hold their data as the
-- practice holds them.
INSERT INTO datosA2 (Clave, PRYCOD, PRYNOM, NDOC01, NDOC02, NDOC05, VBDOC01, VBDOC02, OBSDOC, LUGAR, FECHA, TIPODOC)
    VALUES (1, 1, 'Vivienda unifamiliar aislada', 2, 2, 1, 1, 1, 'Proyecto básico y de ejecución',
     'Villanueva de la Sierra', '14 de marzo de 2024', 'A2');
INSERT INTO datosA2 (Clave, PRYCOD, PRYNOM,
    NDOC01, VBDOC01, NDOC02, VBDOC02, NDOC03, VBDOC03, NDOC04, VBDOC04, NDOC05, VBDOC05, NDOC06, VBDOC06, NDOC07,
    VBDOC07, NDOC08, VBDOC08, NDOC09, VBDOC09, NDOC10, VBDOC10, NDOC11, VBDOC11, NDOC12, VBDOC12, NDOC13, VBDOC13,
    NDOC14, VBDOC14, NDOC15, VBDOC15, NDOC16, VBDOC16, NDOC17, VBDOC17, NDOC18, VBDOC18, NDOC19, VBDOC19, NDOC20,
    VBDOC20, NDOC21, VBDOC21, NDOC22, VBDOC22, NDOC23, VBDOC23, NDOC24, VBDOC24, NDOC25, VBDOC25, NDOC26, VBDOC26,
    NDOC27, VBDOC27, NDOC28, VBDOC28, NDOC29, VBDOC29, NDOC30, VBDOC30, NDOC31, VBDOC31, NDOC32, VBDOC32, TXTDOC04,
    TXTDOC12, TXTDOC18, TXTDOC19, TXTDOC22, TXTDOC23, TXTDOC25, TXTDOC26, TXTDOC27, TXTDOC28, TXTDOC30, OBSDOC,
    LUGAR, FECHA, TIPODOC)
    VALUES (2, 5, 'EDIFICIO DE 12 VIVIENDAS, LOCALES COMERCIALES Y GARAJES EN LA CALLE MAYOR, ESQUINA A PLAZA DE ESPAÑA',
    1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 1, 9, 1, 10, 1, 11, 1, 12, 1, 13, 1, 14, 1, 15, 1, 16, 1, 17, 1,
    18, 1, 19, 1, 20, 1, 21, 1, 22, 1, 23, 1, 24, 1, 25, 1, 26, 1, 27, 1, 28, 1, 29, 1, 30, 1, 31, 1, 32, 1,
    'Documento con un nombre largo escrito a mano', 'Documento con un nombre largo escrito a mano',
    'Documento con un nombre largo escrito a mano', 'Documento con un nombre largo escrito a mano',
    'Documento con un nombre largo escrito a mano', 'Documento con un nombre largo escrito a mano',
    'Documento con un nombre largo escrito a mano', 'Documento con un nombre largo escrito a mano',
    'Documento con un nombre largo escrito a mano', 'Documento con un nombre largo escrito a mano',
    'Documento con un nombre largo escrito a mano',
    'oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo',
    'Toledo', '1 de enero de 2025', 'A2');
INSERT INTO datosA1B2 (Clave, PRYCOD, PRYNOM, OBS1SI, OBS1NO, OBS2SI, OBS2NO, CONDICIONES, LUGAR_A1, FECHA_A1,
    LUGAR_B2, FECHA_B2, TIPODOC) VALUES
    (1, 5, 'EDIFICIO DE 12 VIVIENDAS, LOCALES COMERCIALES Y GARAJES EN LA CALLE MAYOR, ESQUINA A PLAZA DE ESPAÑA', 'X', '', '', 'X',
     'Pago de los honorarios a treinta días de la presentación de cada fase del trabajo, sin retención alguna',
     'Toledo', '2 de enero de 2025', '', '', 'A1'),
    (2, 5, 'EDIFICIO DE 12 VIVIENDAS, LOCALES COMERCIALES Y GARAJES EN LA CALLE MAYOR, ESQUINA A PLAZA DE ESPAÑA', 'X', '', 'X', '', '', '', '', 'Toledo',
     '3 de enero de 2025', 'B2');
-- The A3 as its window computes it: a row's reference cost (C. REF.) is surface x Ct x Cc x Cr x M,
-- its cost per square metre that cost over the surface; the totals add the surfaces and the
-- reference costs, and divide the one by the other.
INSERT INTO datosA3 (Clave, PRYNOM, PRYCOD, USO1, USO2, USO3, USO4, USO5, USO6, SUP1, SUP2, SUP3, SUP4, SUP5, SUP6,
    CT1, CT2, CT3, CT4, CT5, CT6, CC1, CC2, CC3, CC4, CC5, CC6, CR1, CR2, CR3, CR4, CR5, CR6, MODULO, CREF1, CREF2,
    CREF3, CREF4, CREF5, CREF6, COSTE1, COSTE2, COSTE3, COSTE4, COSTE5, COSTE6, SUP, CREF, PEM, COSTE_TOTAL, LUGAR,
    FECHA, TIPODOC)
    VALUES (1, 'EDIFICIO DE 12 VIVIENDAS, LOCALES COMERCIALES Y GARAJES EN LA CALLE MAYOR, ESQUINA A PLAZA DE ESPAÑA', 5,
    'Vivienda unifamiliar', 'Garaje', 'Piscina', 'Trastero', 'Porche', 'Urbanización', '1.234,50', '250,00',
    '48,00', '30,00', '25,00', '600,00', '1,20', '1,00', '0,80', '0,70', '0,60', '0,20', '0,90', '1,10', '1,00',
    '1,00', '0,90', '1,00', '1,0000', '1,1000', '0,8000', '0,7000', '0,5400', '0,2000', '485,00', '646.631,10',
    '146.712,50', '14.899,20', '7.129,50', '3.535,65', '11.640,00', '523,80', '586,85', '310,40', '237,65',
    '141,43', '19,40', '2.187,50', '830.547,95', '850.000,00', '379,68', 'Toledo', '4 de enero de 2025', 'A3');
INSERT INTO datosA4A5 (Clave, PRYCOD, PRYNOM, TIPODOC, LUGARVIS, FECHAVIS, LUGARA4, FECHAA4, PLAMUN, FAPMUN, PLAPAR,
    FAPPAR, OBS, PLAN1, PROY1, PLAN2, PROY2, PLAN3, PROY3, PLAN4, PROY4, PLAN5, PROY5, PLAN6, PROY6, LUGARA5,
    FECHAA5) VALUES
    (1, 5, 'EDIFICIO DE 12 VIVIENDAS, LOCALES COMERCIALES Y GARAJES EN LA CALLE MAYOR, ESQUINA A PLAZA DE ESPAÑA', 'A4', 'Toledo', '05/03/2024', 'Toledo',
     '5 de enero de 2025', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', ''),
    (2, 5, 'EDIFICIO DE 12 VIVIENDAS, LOCALES COMERCIALES Y GARAJES EN LA CALLE MAYOR, ESQUINA A PLAZA DE ESPAÑA', 'A5', '', '', '', '', 'Plan General de Ordenación',
     '12/04/2001', 'Plan Parcial Sector 4', '03/05/2005',
     'La parcela linda con suelo no urbanizable por su lado norte, sin otras observaciones que señalar',
     'Residencial unifamiliar', 'Residencial unifamiliar', '0,5 m2/m2', '0,32 m2/m2', 'Dos plantas', 'Dos plantas',
     '7,00 m', '6,80 m', '3,00 m a linderos', '3,50 m a linderos', '40 %', '28 %', 'Toledo', '6 de enero de 2025');
-- The second one's place is longer than its box.
INSERT INTO datosCOORDINADOR_SEGURIDAD_Y_SALUD (Clave, PRYCOD, PRYNOM, LUGARVIS, FECHAVIS, LUGAR, FECHA) VALUES
    (1, 5, 'EDIFICIO DE 12 VIVIENDAS, LOCALES COMERCIALES Y GARAJES EN LA CALLE MAYOR, ESQUINA A PLAZA DE ESPAÑA', 'Toledo', '05/03/2024', 'Toledo', '7 de enero de 2025'),
    (2, 5, 'EDIFICIO DE 12 VIVIENDAS, LOCALES COMERCIALES Y GARAJES EN LA CALLE MAYOR, ESQUINA A PLAZA DE ESPAÑA', 'Talavera de la Reina', '05/03/2024', 'San Martín de Montalbán y el Río Tajo',
     '28 de septiembre de 2024');
INSERT INTO datosFinObra (Clave, PRYNOM, PRYCOD, APADEM, LUGAR1, ARQDEM, LUGAR2, FFIN, FECHALICENCIA, FECHA, TIPODOC)
    VALUES (1, 'EDIFICIO DE 12 VIVIENDAS, LOCALES COMERCIALES Y GARAJES EN LA CALLE MAYOR, ESQUINA A PLAZA DE ESPAÑA', 5, 'Toledo', 'Toledo', 'Toledo', 'Toledo',
    '30/06/2025', '02/01/2024', '8 de enero de 2025', 'CFO');
INSERT INTO datosCERTIFICADO (Clave, CodArq, NomArq, Texto, Lugar, Fecha) VALUES (1, 1, 'Ana Pérez Gil',
    'Que la obra de edificio de 12 viviendas, locales comerciales y garaje, situada en la calle Mayor 3 de Villanueva de
la Sierra, se ha ejecutado bajo su dirección de acuerdo con el proyecto visado y las condiciones de la licencia
municipal de obras, y que se encuentra en condiciones de ser utilizada para el uso al que se destina.
Y para que así conste a los efectos oportunos, firma el presente certificado.', 'Toledo', '9 de enero de 2025');
INSERT INTO datosB4 (Clave, PERNOM, PERCOD, PERNIF, PERDOM, PERMUN, PERPRO, PERTEL, PERCP, PAGNOM, PAGCOD, PAGNIF,
    PAGDOM, PAGMUN, PAGPRO, PAGTEL, PAGCP, AgenciaTributaria, Ejercicio, FechaPresentacion, NumJustificante,
    Rendimientos, Retencion, ImporteIntegro, LUGAR, FECHA, TipoPerceptor, TipoCertificado) VALUES
    (1, 'Ana Pérez Gil', 1, '12345678Z', 'Calle Mayor 3', 'Toledo', 'Toledo', '925 123 456', '45001',
     'Promociones del Sur S.A.', 1, 'A45111226', 'Avenida de Europa 20', 'Toledo', 'Toledo', '925 100 200', '45005',
     'Delegación de Toledo', '2024', '20/01/2025', '1112223334445', '12.345,67', '1.851,85', '10.493,82', 'Toledo',
     '10 de enero de 2025', NULL, 'A'),
    (2, 'Ana Pérez Gil', 1, '12345678Z', 'Calle Mayor 3', 'Toledo', 'Toledo', '925 123 456', '45001',
     'Luis Martín Ruiz', 2, '87654321X', 'Plaza de España 8', 'Madrid', 'Madrid', '914 567 890', '28008',
     'Delegación de Toledo', '2024', '20/01/2025', '1112223334446', '6.543,21', '981,48', '5.561,73', 'Toledo',
     '11 de enero de 2025', 'AR', 'P');
INSERT INTO datosCOMUNICADO_DIRECCION_Y_COORDINADOR (Clave, PRYCOD, PRYNOM, LUGAR, FECHA)
    VALUES (1, 5, 'EDIFICIO DE 12 VIVIENDAS, LOCALES COMERCIALES Y GARAJES EN LA CALLE MAYOR, ESQUINA A PLAZA DE ESPAÑA', 'Toledo', '12 de enero de 2025');
INSERT INTO DirectoresObra_Impreso (Id_Impreso, Codigo_DirectorObra) VALUES (1, 1), (1, 2), (1, 6), (1, 7);
INSERT INTO DirectoresDeEjecucion_Impreso (Id_Impreso, Codigo_DirectorEjec) VALUES (1, 4), (1, 11), (1, 12);
INSERT INTO CoordinadorSS_Impreso (Id_Impreso, Codigo_Coordinador, TipoPerceptor)
    VALUES (1, 8, 'AR'), (1, 13, 'AT'), (1, 9, 'AR');
-- Invoice 1 of the first architect, its fee lines adding up to its amount.
INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES
    (1, 'Honorarios de la fase 1 del trabajo profesional, según el encargo', 125.75),
    (1, 'Honorarios de la fase 2 del trabajo profesional, según el encargo', 151.50),
    (1, 'Honorarios de la fase 3 del trabajo profesional, según el encargo', 177.25),
    (1, 'Honorarios de la fase 4 del trabajo profesional, según el encargo', 203.00),
    (1, 'Honorarios de la fase 5 del trabajo profesional, según el encargo', 228.75),
    (1, 'Honorarios de la fase 6 del trabajo profesional, según el encargo', 254.50),
    (1, 'Honorarios de la fase 7 del trabajo profesional, según el encargo', 280.25),
    (1, 'Honorarios de la fase 8 del trabajo profesional, según el encargo', 306.00),
    (1, 'Honorarios de la fase 9 del trabajo profesional, según el encargo', 331.75),
    (1, 'Honorarios de la fase 10 del trabajo profesional, según el encargo', 357.50),
    (1, 'Honorarios de la fase 11 del trabajo profesional, según el encargo', 383.25),
    (1, 'Honorarios de la fase 12 del trabajo profesional, según el encargo', 409.00),
    (1, 'Honorarios de la fase 13 del trabajo profesional, según el encargo', 434.75),
    (1, 'Honorarios de la fase 14 del trabajo profesional, según el encargo', 460.50),
    (1, 'Honorarios de la fase 15 del trabajo profesional, según el encargo', 486.25),
    (1, 'Honorarios de la fase 16 del trabajo profesional, según el encargo', 512.00),
    (1, 'Honorarios de la fase 17 del trabajo profesional, según el encargo', 537.75),
    (1, 'Honorarios de la fase 18 del trabajo profesional, según el encargo', 563.50),
    (1, 'Honorarios de la fase 19 del trabajo profesional, según el encargo', 589.25),
    (1, 'Honorarios de la fase 20 del trabajo profesional, según el encargo', 615.00),
    (1, 'Honorarios de la fase 21 del trabajo profesional, según el encargo', 640.75),
    (1, 'Honorarios de la fase 22 del trabajo profesional, según el encargo', 666.50),
    (1, 'Honorarios de la fase 23 del trabajo profesional, según el encargo', 692.25),
    (1, 'Honorarios de la fase 24 del trabajo profesional, según el encargo', 718.00),
    (1, 'Honorarios de la fase 25 del trabajo profesional, según el encargo', 743.75),
    (1, 'Honorarios de la fase 26 del trabajo profesional, según el encargo', 769.50),
    (1, 'Honorarios de la fase 27 del trabajo profesional, según el encargo', 795.25),
    (1, 'Honorarios de la fase 28 del trabajo profesional, según el encargo', 821.00),
    (1, 'Honorarios de la fase 29 del trabajo profesional, según el encargo', 846.75),
    (1, 'Honorarios de la fase 30 del trabajo profesional, según el encargo', 872.50);
INSERT INTO datosB1B3B4 (Clave, PRYNOM, PRYCOD, NUMFAC, REGCLI, IMPORTE, IVA, TOTAL, IRPF, EURABON, TXTABON, ARQNOM,
    ARQCOD, ARQNIF, ARQDOM, ARQMUN, ARQPRO, ARQTEL, ARQCP, AgenciaTributaria, LUGAR, FECHA, TIPODOC)
    VALUES (1, 'EDIFICIO DE 12 VIVIENDAS, LOCALES COMERCIALES Y GARAJES EN LA CALLE MAYOR, ESQUINA A PLAZA DE ESPAÑA', 5, '2025/17', 'R-7', 14973.75, 3144.49, 18118.24, 2246.06,
    15872.18, 'Importe en letra', 'Ana Pérez Gil', 1, '12345678Z', 'Calle Mayor 3', 'Toledo', 'Toledo',
    '925 123 456', '45001', 'Delegación de Toledo', 'Toledo', '13 de enero de 2025', 'B1');
