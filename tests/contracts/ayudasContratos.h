#pragma once

#include "platform/db/row.h"
#include "tests/support/entornoPrograma.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The program the contract and editor tests start from: "inicio.ini" naming its database and the
// five default templates, the shipped empty document in its "Contratos" folder, and the main window,
// made on first use, with the contracts wired in.
testsupport::OpcionesEntorno opcionesContratos();

bool escribirFichero(const QString& ruta, const QByteArray& contenido);
QByteArray leerFichero(const QString& ruta);

// A row of Contratos made directly; returns its Clave.
qint64 insertarContrato(const testsupport::EntornoPrograma& entorno, const QString& nombre, const QString& tipo,
                        const std::optional<QString>& ruta, const std::optional<QString>& plantilla,
                        const std::optional<bool>& esPlantilla);
// Every row of Contratos, in the order they were stored.
platform::db::Rows filasContratos(const testsupport::EntornoPrograma& entorno);
