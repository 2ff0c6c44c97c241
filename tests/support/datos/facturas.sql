-- A stored invoice of project 1 by architect 1 with two lines, and a second one of project 2 with
-- one line; a line left behind by a deleted invoice 7 as well.
INSERT INTO datosB1B3B4 (Clave, PRYNOM, PRYCOD, NUMFAC, REGCLI, IMPORTE, IVA, TOTAL, IRPF, EURABON, TXTABON, ARQNOM,
    ARQCOD, LUGAR, FECHA)
VALUES (3, 'Vivienda unifamiliar aislada', 1, 'F-12', 'R-7', 1500.5, 240.08, 1740.58,
    225.08, 1515.5, 'Mil quinientos quince euros con cincuenta céntimos', 'Ana Pérez', 1, 'Toledo',
    '12 de marzo de 2008');
INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES (3, 'Proyecto básico', 1200);
INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES (3, 'Dirección de obra', 300.5);
INSERT INTO datosB1B3B4 (Clave, PRYNOM, PRYCOD, IMPORTE, IVA, TOTAL, IRPF, EURABON, ARQNOM, ARQCOD, LUGAR, FECHA)
    VALUES (4, 'Nave industrial', 2, 800, 128, 928, 0, 928, 'Ana Pérez Gil', 1, 'Toledo', '2009');
INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES (4, 'Estudio previo', 800);
INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES (7, 'Línea huérfana', 5);
