#pragma once

#include "platform/db/row.h"
#include "tests/support/programa.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class frmMenu;
class QWidget;

// What the settings tests start from: the test program, its "inicio.ini" naming its database, the
// end of the program counted instead of done, and the main window built the way the program
// builds it.
class EntornoConfiguracion
{
public:
    EntornoConfiguracion();
    ~EntornoConfiguracion();

    bool esValido() const { return m_valido; }
    const testsupport::TemporaryProgramFolder& programa() const { return m_programa.programa; }
    // The database folder, ending in "/".
    QString carpetaBD() const;
    QString baseDatos() const;
    int terminaciones() const { return m_terminaciones; }

    // Runs statements on a connection of their own.
    void ejecutar(const QString& sql, const platform::db::Params& parametros = {}) const;
    platform::db::Rows consultar(const QString& sql) const;
    QString leerIni(const QString& seccion, const QString& clave) const;

    // The main window, with the settings wired in; created and shown on first use.
    frmMenu& menu();
    // The open settings window, or nullptr.
    QWidget* configuracion();
    // Opens the settings window through its menu entry and returns it.
    QWidget* abrirConfiguracion();

private:
    testsupport::ProgramaDePrueba m_programa;
    std::unique_ptr<frmMenu> m_menu;
    int m_terminaciones = 0;
    bool m_valido = false;
};
