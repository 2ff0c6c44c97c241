-- The rows the maintenance list needs beyond the shared fixture: stored impresos of every kind,
-- the rows that belong to a project, a fee invoice and a site-direction notice, and two clients
-- sharing one representative.
INSERT INTO datosA2 (Clave, PRYNOM, LUGAR, FECHA) VALUES
 (1, 'Vivienda unifamiliar', 'Ávila', '05/03/2004'), (2, 'Local', 'León', '09/01/2013');
INSERT INTO datosA3 (Clave, PRYNOM, LUGAR, FECHA) VALUES (1, 'Nave 50% industrial', 'Burgos', '10/10/2010');
INSERT INTO datosA4A5 (Clave, PRYNOM, TIPODOC, FECHAVIS, LUGARA4, FECHAA4, LUGARA5, FECHAA5) VALUES
 (1, 'Local', 'A4', '01/01/2012', 'León', '02/02/2012', NULL, NULL),
 (2, 'Local', 'A5', NULL, NULL, NULL, 'León', '03/03/2012');
INSERT INTO datosCOORDINADOR_SEGURIDAD_Y_SALUD (Clave, PRYNOM, FECHAVIS, LUGAR, FECHA) VALUES
 (1, 'Local', '01/01/2012', 'León', '04/04/2012');
INSERT INTO datosB1B3B4 (Clave, PRYNOM, NUMFAC, ARQNOM, FECHA) VALUES
 (1, 'Vivienda unifamiliar', 'F-1', 'José MUÑOZ García', '05/03/2004'),
       (2, 'Local', 'F-2', 'ana o''neill', '06/06/2012');
INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES
 (1, 'Proyecto', 100), (1, 'Dirección', 50), (2, 'Proyecto', 70);
INSERT INTO datosFinObra (Clave, PRYNOM, FECHA) VALUES (1, 'Local', '07/07/2013');
INSERT INTO datosCERTIFICADO (Clave, NomArq, Fecha) VALUES (1, 'José MUÑOZ García', '08/08/2013');
INSERT INTO datosCOMUNICADO_DIRECCION_Y_COORDINADOR (Clave, PRYNOM, LUGAR, FECHA) VALUES
 (1, 'Local', 'León', '09/09/2013'), (2, 'Vivienda unifamiliar', 'Ávila', '10/10/2013');
INSERT INTO DirectoresObra_Impreso (Id_Impreso, Codigo_DirectorObra) VALUES (1, 1), (2, 2);
INSERT INTO DirectoresDeEjecucion_Impreso (Id_Impreso, Codigo_DirectorEjec) VALUES (1, 6), (2, 7);
INSERT INTO CoordinadorSS_Impreso (Id_Impreso, Codigo_Coordinador, TipoPerceptor)
VALUES (1, 1, 'AR'),
       (2, 6, 'AT');
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol)
VALUES (1, 1, '123'),
       (1, 2, '12'),
       (2, 1, '123');
INSERT INTO Autores_Proyecto (PryCod, Codigo_Arq) VALUES (1, 1), (2, 1);
INSERT INTO Aparejadores_Proyecto (PryCod, Codigo_Apa) VALUES (1, 6), (2, 7);
INSERT INTO Constructores_Proyecto (PryCod, Codigo_Cons) VALUES (1, 8), (2, 9);
INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli, Ape_Cli) VALUES (2, 'Marta', 'Sanz');
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli, esR)
VALUES (5, 'Uno', 'Compartido', 2),
       (6, 'Dos', 'Compartido', 2);
