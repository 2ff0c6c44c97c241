-- A second technical architect, with telephone and e-mail, and a stored notice (key 7) of the
-- "Nave industrial" project whose person rows were stored out of code order.
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, NIF, Tfno_Cli, Correo_Cli)
    VALUES (10, 'Arquitecto Tecnico', 0, 'Jorge', 'Lara', '44D', '600111222', 'jorge@lara.es');
INSERT INTO datosCOMUNICADO_DIRECCION_Y_COORDINADOR (Clave, PRYCOD, PRYNOM, LUGAR, FECHA)
    VALUES (7, 2, 'Nave industrial', 'Cuenca', '5 de mayo de 2025');
INSERT INTO DirectoresObra_Impreso (Id_Impreso, Codigo_DirectorObra) VALUES (7, 7), (7, 1);
INSERT INTO DirectoresDeEjecucion_Impreso (Id_Impreso, Codigo_DirectorEjec) VALUES (7, 10);
INSERT INTO CoordinadorSS_Impreso (Id_Impreso, Codigo_Coordinador, TipoPerceptor) VALUES (7, 4, 'AT');
INSERT INTO COMUNICADO_DIRECCION_Y_COORDINADOR (PRYNOM) VALUES ('anterior');
INSERT INTO DirectoresObra_Tmp (DIROBRANOM) VALUES ('anterior');
INSERT INTO CoordinadoresSS_Tmp (COORSSNOM) VALUES ('anterior');
