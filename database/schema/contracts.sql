-- Contract documents made from word-processor templates.

-- A row is one recorded contract document of type TipoDocumento, 1 to 5.
CREATE TABLE Contratos (
    Clave             INTEGER PRIMARY KEY AUTOINCREMENT,
    Nombre            VARCHAR(100),
    TipoDocumento     VARCHAR(1),
    RutaDocumento     VARCHAR(255),
    PlantillaEmpleada VARCHAR(111),
    EsPlantilla       INTEGER
);
