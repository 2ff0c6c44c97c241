#pragma once

#include "base/gestorVentanas.h"
#include "people/frmCliente.h"
#include "people/frmValidarNIFCIF.h"
#include "platform/ui/textlimit.h"
#include "shell/frmMenu.h"
#include "tests/people/ayudasPersonas.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/volcado.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <memory>

using platform::ui::Button;
using testsupport::control;
using testsupport::pulsar;
using testsupport::ScopedDialogs;
using testsupport::teclear;
using testsupport::texto;

namespace pruebasClientes {

const QString Cliente = QStringLiteral("frmCliente");
constexpr ModoVentana Alta = ModoVentana::Alta;
constexpr ModoVentana Modificar = ModoVentana::Modificar;
const QString CRLF = QStringLiteral("\r\n");
const QString Modificado = QStringLiteral("Datos del cliente modificados correctamente");
const QString Pregunta = QStringLiteral("¿Desea guardar los cambios antes de salir?");

// A box of one person, the column that stores it, what the user types and what is stored.
struct Caja
{
    QString caja;
    QString columna;
    QString tecleado;
    QString guardado;
};

const QList<Caja> CajasCliente = {
    {"txt_Nombre", "Nombre_Cli", "  Ana  ", "Ana"},
    {"txt_Apellidos", "Ape_Cli", "García ", "García"},
    {"txt_NIF", "NIF", "12345678z", "12345678z"},
    {"txt_Domicilio", "Dirección_Cli", " Calle Mayor 1", "Calle Mayor 1"},
    {"txt_CP", "cp", "42001", "42001"},
    {"txt_Municipio", "Municipio_Cli", "Soria ", "Soria"},
    {"cbo_Provincia_Cliente", "Provincia_Cli", "Tierra de Nadie", "Tierra de Nadie"},
    {"txt_Telefono1", "Tfno_Cli", "975 111", "975 111"},
    {"txt_Telefono2", "tf", "", ""},
    {"txt_Movil", "TelMovil", "600", "600"},
    {"txt_Fax", "Fax_Cli", "976", "976"},
    {"txt_Correo", "Correo_Cli", " ana@a.es ", "ana@a.es"},
    {"txt_Notas", "Otros", "Por la tarde", "Por la tarde"},
};

// The representative's boxes take any key: its postal code and NIF have no filter.
const QList<Caja> CajasRepresentante = {
    {"txt_Nombre_Representante", "Nombre_Cli", "Eva ", "Eva"},
    {"txt_Apellidos_Representante", "Ape_Cli", " Ruiz", "Ruiz"},
    {"txt_NIF_Representante", "NIF", "x 1/2", "x 1/2"},
    {"txt_Domicilio_Representante", "Dirección_Cli", "Plaza 2", "Plaza 2"},
    {"txt_CP_Representante", "cp", "4a", "4a"},
    {"txt_Municipio_Representante", "Municipio_Cli", "Ágreda", "Ágreda"},
    {"cbo_Provincia_Representante", "Provincia_Cli", "Soria", "Soria"},
    {"txt_Telefono1_Representante", "Tfno_Cli", "111", "111"},
    {"txt_Telefono2_Representante", "tf", "222", "222"},
    {"txt_Movil_Representante", "TelMovil", "333", "333"},
    {"txt_Fax_Representante", "Fax_Cli", "444", "444"},
    {"txt_Correo_Representante", "Correo_Cli", "eva@r.es", "eva@r.es"},
    {"txt_Notas_Representante", "Otros", "", ""},
};

// What an edit types into a client or representative, and what of it the copies receive.
struct Edicion
{
    QString nombre;
    QString nif;
    QString domicilio;
    QString cp;
    QString municipio;
    QString provincia;
    QString telefono1;
    // Never copied.
    QString telefono2;
    QString correo;
};

const Edicion EdicionCliente {"María", "9Z", "Avenida 9", "42009", "Golmayo", "Burgos", "999", "998", "m@n.es"};
const Edicion EdicionRepresentante {"Eva María", "8Y", "Rep 8", "42008", "Covaleda", "León", "888", "887", "e@m.es"};

inline void teclearEdicion(QWidget* ventana, const QString& sufijo, const QString& provincia, const Edicion& e)
{
    teclear(ventana, "txt_Nombre" + sufijo, e.nombre);
    teclear(ventana, "txt_NIF" + sufijo, e.nif);
    teclear(ventana, "txt_Domicilio" + sufijo, e.domicilio);
    teclear(ventana, "txt_CP" + sufijo, e.cp);
    teclear(ventana, "txt_Municipio" + sufijo, e.municipio);
    teclear(ventana, provincia, e.provincia);
    teclear(ventana, "txt_Telefono1" + sufijo, e.telefono1);
    teclear(ventana, "txt_Telefono2" + sufijo, e.telefono2);
    teclear(ventana, "txt_Correo" + sufijo, e.correo);
}

inline QVariantMap filaEditada(const Edicion& e)
{
    return {{"Nombre_Cli", e.nombre},       {"NIF", e.nif},
            {"Dirección_Cli", e.domicilio}, {"cp", e.cp},
            {"Municipio_Cli", e.municipio}, {"Provincia_Cli", e.provincia},
            {"Tfno_Cli", e.telefono1},      {"tf", e.telefono2},
            {"Correo_Cli", e.correo}};
}

inline QVariantMap copia(const QString& prefijo, const QString& nombreMostrado, const Edicion& e)
{
    return {{prefijo + "NOM", nombreMostrado},
            {prefijo + "NIF", e.nif},
            {prefijo + "DOM", e.domicilio},
            {prefijo + "MUN", e.municipio},
            {prefijo + "PRO", e.provincia},
            {prefijo + "TEL", e.telefono1},
            {prefijo + "CP", e.cp}};
}

inline void teclearCajas(QWidget* ventana, const QList<Caja>& cajas)
{
    for (const Caja& c : cajas)
        teclear(ventana, c.caja, c.tecleado);
}

// The code of the stored representative the client window keeps, as text; empty for none.
inline QString codigoRepresentante(const QWidget* ventana)
{
    const std::optional<qint32> codigo = qobject_cast<const frmCliente*>(ventana)->codigoRepresentante();
    return codigo ? QString::number(*codigo) : QString();
}

inline void verRepresentante(QWidget* ventana)
{
    control<QTabWidget>(ventana, "mst_1")->setCurrentIndex(1);
}

} // namespace pruebasClientes

// The client window driven as the user does: a person or a company with its representative,
// created, loaded and edited; the checks; the closing question; the hand-back to the window that
// asked for a new client; the copies an edit rewrites; a failed save undone as a whole.
// TestClientes's slots are defined by theme in tst_clientes.cpp, tst_clientes_devolucion.cpp and
// tst_clientes_validacion.cpp.
class TestClientes : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestClientes()
        : SuiteConPrograma(opcionesPersonas)
    { }

private slots:
    void alta_data();
    void alta();
    void modificacion_data();
    void modificacion();
    void cargaIncompleta_data();
    void cargaIncompleta();
    void representanteAusente_data();
    void representanteAusente();
    void borradoAntesDeGuardar_data();
    void borradoAntesDeGuardar();
    void guardar_reescribeSuRepresentante();

    void validacion_data();
    void validacion();
    void cierre_data();
    void cierre();

    void devolucion_data();
    void devolucion();
    void propagacion_data();
    void propagacion();
    void falloDeUnPaso_data();
    void falloDeUnPaso();
    void altaFallidaNoGuardaElRepresentante();

    void filtrosYBotonesNIF_data();
    void filtrosYBotonesNIF();

private:
    void cargarFixture();
    QWidget* abrir(ModoVentana modo, int codigo = 0, std::optional<OrigenSeleccion> origen = {},
                   const seleccion::Receptor& receptor = {});
};
