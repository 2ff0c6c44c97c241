#include "tests/settings/entorno.h"

#include "database/basedatos.h"
#include "platform/db/connection.h"
#include "platform/ini/profile.h"
#include "settings/integracion.h"
#include "shell/frmMenu.h"
#include "shell/modFunciones.h"
#include "tests/support/gui.h"

#include <QDir>

EntornoConfiguracion::EntornoConfiguracion()
{
    if (!m_carpetaBD.isValid())
        return;
    database::crearBaseDeDatos(baseDatos());
    const QByteArray ini = "[Opciones]\r\ninicio=1\r\ncopia=0\r\n[BD]\r\nruta=" + carpetaBD().toUtf8()
        + "\r\n[EXPORTACION]\r\nrutaExcel=/exportar/excel/\r\nrutaPdf=/exportar/pdf/\r\n";
    m_programa = std::make_unique<testsupport::TemporaryProgramFolder>(ini);
    modFunciones::establecerCarpetaPrograma(m_programa->path());
    modFunciones::rutaBD = carpetaBD();
    modFunciones::cadenaConexion = platform::db::connectionStringFor(baseDatos());
    modFunciones::establecerManejadorTerminar([this] { ++m_terminaciones; });
    m_valido = m_programa->isValid();
}

EntornoConfiguracion::~EntornoConfiguracion()
{
    // Windows close without their closing checks: the test decides what it closes and how.
    m_menu.reset();
    if (modFunciones::conexion().isOpen())
        modFunciones::conexion().close();
    modFunciones::establecerManejadorTerminar({});
}

QString EntornoConfiguracion::carpetaBD() const
{
    return m_carpetaBD.path() + QLatin1Char('/');
}

QString EntornoConfiguracion::baseDatos() const
{
    return carpetaBD() + modFunciones::nombreBaseDatos;
}

void EntornoConfiguracion::ejecutar(const QString& sql, const platform::db::Params& parametros) const
{
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(baseDatos()));
    conexion.execute(sql, parametros);
    conexion.close();
}

platform::db::Rows EntornoConfiguracion::consultar(const QString& sql) const
{
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(baseDatos()));
    const platform::db::Rows filas = conexion.query(sql);
    conexion.close();
    return filas;
}

QString EntornoConfiguracion::leerIni(const QString& seccion, const QString& clave) const
{
    return platform::ini::readProfileString(m_programa->iniPath(), seccion, clave);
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
