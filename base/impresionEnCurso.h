#pragma once

#include "platform/db/connection.h"
#include "platform/report/report.h"

#include <QPointer>
#include <QWidget>

#include <memory>

// What the print order of one session holds between a print and the closing of its preview: the
// report being prepared or previewed, the separate connection that feeds it (created closed when
// the print order first needs it) and the preview window showing the report. The session holds it
// from its start and lets it go before its shared connection; informes/ reads and changes it
// (modInformes::informeActual, frmVisorCrystal).
struct ImpresionEnCurso
{
    std::unique_ptr<platform::report::Report> informe;
    std::unique_ptr<platform::db::Connection> conexion;
    QPointer<QWidget> vistaPrevia;
};
