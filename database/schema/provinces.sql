-- Province names shipped with every database, listed by the windows in stored order.

-- A row is one province name offered by the person windows.
CREATE TABLE PROVINCIAS (
    "descripción" VARCHAR(25)
);

-- A row is one province name offered by the project window.
CREATE TABLE PROVINCIAS_BRENIX (
    "descripción" VARCHAR(25)
);
