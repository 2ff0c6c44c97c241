-- Over the sample practice: the texts its windows show most, each as long as its column takes and
-- starting as stored, so that a box showing the end of its text instead of its start is seen
-- (the test of every window, tests/shell/tst_ventanasPrograma.cpp).
UPDATE Proyectos_A SET
    Trabajo = substr(Trabajo || ' CON LOCALES COMERCIALES, GARAJE Y TRASTEROS EN LA CALLE MAYOR ESQUINA A LA PLAZA DE ESPAÑA', 1, 100),
    Emplazamiento = substr(Emplazamiento || ' esquina a la calle del Río Tajo, portal 2, bajo', 1, 70),
    Municipio = substr(Municipio || ' de la Sierra del Río Grande y Montalbán', 1, 50);
UPDATE OTROS SET
    Nombre_Cli = substr(Nombre_Cli || ' Arquitectos Asociados de la Sierra del Río Grande', 1, 50),
    Ape_Cli = substr(Ape_Cli || ' de la Torre y Montalbán del Río', 1, 40),
    "Dirección_Cli" = substr("Dirección_Cli" || ' esquina a la Plaza de España, portal 2', 1, 50);
UPDATE CLIENTES SET
    Nombre_Cli = substr(Nombre_Cli || ' Promociones y Construcciones del Río Grande', 1, 50),
    Ape_Cli = substr(Ape_Cli || ' de la Torre y Montalbán del Río', 1, 40),
    "Dirección_Cli" = substr("Dirección_Cli" || ' esquina a la Plaza de España, portal 2', 1, 50);
-- The practice's first architect and company, as the settings window shows them.
UPDATE Config SET
    CodArq1 = 1,
    Arq1Nom = (SELECT Nombre_Cli || ' ' || Ape_Cli FROM OTROS WHERE Codigo_Cli = 1),
    CodSoc = 3,
    SocNom = (SELECT Nombre_Cli FROM OTROS WHERE Codigo_Cli = 3),
    Domicilio = substr('Calle Real 12, esquina a la Plaza de España, portal 2, bajo, oficina 3 y 4', 1, 70);
