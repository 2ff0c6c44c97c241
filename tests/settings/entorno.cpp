/*
 * Sets up and takes down one test program for the settings tests. The constructor writes the ini
 * file before any main window exists, and the window is built on the first call to menu(), which
 * the two window helpers also go through. Database and ini reads are passed on to the same
 * temporary program.
 */
#include "tests/settings/entorno.h"

#include "base/modFunciones.h"
#include "platform/ini/profile.h"
#include "settings/integracion.h"
#include "shell/frmMenu.h"
#include "tests/support/gui.h"

#include <QDir>

EntornoConfiguracion::EntornoConfiguracion()
{
    const QByteArray ini = "[Opciones]\r\ninicio=1\r\ncopia=0\r\n[BD]\r\nruta=" + carpetaBD().toUtf8()
        + "\r\n[EXPORTACION]\r\nrutaExcel=/exportar/excel/\r\nrutaPdf=/exportar/pdf/\r\n";
    // The handler keeps a pointer to this object, so the destructor has to take it back.
    modFunciones::establecerManejadorTerminar([this] { ++m_terminaciones; });
    // The ini is written only if the program folder and database came up; either failure leaves
    // esValido() false.
    m_valido = m_programa.esValido() && m_programa.programa.writeIni(ini);
}

EntornoConfiguracion::~EntornoConfiguracion()
{
    // Windows close without their closing checks: the test decides what it closes and how.
    m_menu.reset();
    // Left in place, the handler would count into a destroyed object.
    modFunciones::establecerManejadorTerminar({});
}

QString EntornoConfiguracion::carpetaBD() const
{
    return m_programa.baseDatos.folder();
}

QString EntornoConfiguracion::baseDatos() const
{
    return m_programa.baseDatos.file();
}

void EntornoConfiguracion::ejecutar(const QString& sql, const platform::db::Params& parametros) const
{
    m_programa.baseDatos.execute(sql, parametros);
}

platform::db::Rows EntornoConfiguracion::consultar(const QString& sql) const
{
    return m_programa.baseDatos.query(sql);
}

QString EntornoConfiguracion::leerIni(const QString& seccion, const QString& clave) const
{
    return platform::ini::readProfileString(m_programa.programa.iniPath(), seccion, clave);
}

frmMenu& EntornoConfiguracion::menu()
{
    if (!m_menu) {
        m_menu = std::make_unique<frmMenu>();
        integrarConfiguracion(*m_menu);
        m_menu->resize(1024, 768);
        m_menu->show();
    }
    return *m_menu;
}

QWidget* EntornoConfiguracion::configuracion()
{
    return menu().gestorVentanas().buscar(QStringLiteral("frmConfiguracion"));
}

QWidget* EntornoConfiguracion::abrirConfiguracion()
{
    if (!testsupport::triggerAction(&menu(), QStringLiteral("mnu_Configuracion")))
        return nullptr;
    return configuracion();
}
