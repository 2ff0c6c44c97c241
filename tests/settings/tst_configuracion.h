/*
 * Shared ground for the settings window tests: the expected message texts, the seed statement,
 * helpers that act on the window as a user would, and the test class itself. The helpers locate
 * controls by object name, so renaming a control in the window breaks them at run time, not at
 * compile time. Reading helpers return plain text for comparison, while the input helpers send
 * real key, mouse or focus events so that the window's own handlers run.
 */
#pragma once

#include "informes/frmVisorCrystal.h"
#include "lists/frmBuscarSeleccionar.h"
#include "platform/ui/textlimit.h"
#include "settings/integracion.h"
#include "settings/pestanaUsuarios.h"
#include "shell/frmInicio.h"
#include "shell/frmMenu.h"
#include "tests/settings/ayudasConfiguracion.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/suiteConPrograma.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <memory>

using platform::ui::Button;
using platform::ui::Buttons;
using testsupport::ScopedDialogs;

namespace pruebasConfiguracion {

// Constants at namespace scope have internal linkage, so several sources can include this header
// without clashing definitions.
const QString Guardada = QStringLiteral("La configuración se ha guardado correctamente");
const QString PreguntaCambios = QStringLiteral("¿Desea guardar los cambios antes de salir?");
const QString PreguntaBD = QStringLiteral("Si cambia la ubicación de la base de datos");
const QString VentanasAbiertas = QStringLiteral("La operación no se puede llevar a cabo porque tiene ventanas");
const QString BDCambiada = QStringLiteral("La ubicación de la base de datos se ha cambiado satisfactoriamente.\n"
                                          "A continuación se cerrará el programa para que los cambios tengan efecto.");
const QString NoEscrito = QStringLiteral("No se ha podido escribir en el fichero de configuración");
const QString ErrorRegistrado = QStringLiteral("Se ha producido el siguiente error: ");

// Architects 1 and 2 and company 9 are filled, while architects 3 and 4 are Null to cover empty
// places. Only :Arq1Nom is bound; tests repeat the other literals, so change both together.
const QString InsertarConfig = QStringLiteral(
    "INSERT INTO Config (CodArq1, CodArq2, CodArq3, CodArq4, Arq1Nom, Arq2Nom, Arq3Nom, Arq4Nom, Arq1Col, Arq2Col, "
    "Arq3Col, Arq4Col, CodSoc, SocNom, SocReg, NIF, Domicilio, CP, Municipio, Provincia, Telefono, Fax, TfnMovil, "
    "CorreoElectronico, PaginaWeb, Modulo, IVA, IRPF, AgenciaTributaria) VALUES (1, 2, NULL, NULL, :Arq1Nom, "
    "'Eva Ruiz', NULL, NULL, '1234', '567', NULL, NULL, 9, 'Estudio SLP', '88', 'B22000000', 'C/ Sociedad 1', '22001', "
    "'Huesca', 'Huesca', '974000000', '974000001', '600000000', 'estudio@correo.es', 'www.estudio.es', 485.5, 16, 15, "
    "'Huesca')");

// Searches all descendants for both name and type. A null window, an unknown name or another
// control type gives null and a warning, so the caller must know that the control exists before
// using the result.
template<typename Control = QLineEdit> Control* control(const QWidget* ventana, const QString& nombre)
{
    auto* encontrado = ventana ? ventana->findChild<Control*>(nombre) : nullptr;
    if (!encontrado)
        qWarning().noquote() << "No control named" << nombre;
    return encontrado;
}

// Tries a single-line box first and then a multi-line one. A wrong name yields "<no box>", which
// cannot pass for an empty box.
inline QString texto(const QWidget* ventana, const QString& nombre)
{
    if (auto* linea = ventana->findChild<QLineEdit*>(nombre))
        return linea->text();
    if (auto* plano = ventana->findChild<QPlainTextEdit*>(nombre))
        return plano->toPlainText();
    qWarning().noquote() << "No box named" << nombre;
    return QStringLiteral("<no box>");
}

// The code the settings window keeps for architect 1 to 4 or, with 0, for the company, as its save
// writes it: the number, a stored text its column could not read, or empty.
inline QString codigo(const QWidget* ventana, int arquitecto)
{
    using Puesto = PestanaUsuarios::Puesto;
    // Architects map to the enumerators by position, 1 to value 0 and 4 to value 3, so this
    // depends on the order of Puesto.
    const Puesto puesto = arquitecto == 0 ? Puesto::Sociedad : Puesto(arquitecto - 1);
    return ventana->findChild<PestanaUsuarios*>()->textoCodigo(puesto);
}

// Zero-based index of the front tab: the window opens on 0, and 1 is "Parámetros".
inline int pestana(const QWidget* ventana)
{
    return control<QTabWidget>(ventana, QStringLiteral("mst_1"))->currentIndex();
}

// Clicks a button the way the user does, bringing its tab forward first.
inline void pulsar(QAbstractButton* boton)
{
    for (QWidget* w = boton; w; w = w->parentWidget()) {
        // QTabWidget keeps its pages in an inner QStackedWidget, so a widget is a page when its
        // parent is that stack and its grandparent the tab widget. The climb stops at the first
        // page found, and a button outside any tab is simply clicked.
        if (auto* pestanas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
            pestanas && qobject_cast<QStackedWidget*>(w->parentWidget())) {
            pestanas->setCurrentWidget(w);
            break;
        }
    }
    QTest::mouseClick(boton, Qt::LeftButton);
}

inline void pulsar(const QWidget* ventana, const QString& nombre)
{
    QAbstractButton* boton = control<QAbstractButton>(ventana, nombre);
    // On failure QVERIFY returns only from this helper; the calling test is marked as failed but
    // runs on.
    QVERIFY(boton);
    pulsar(boton);
}

inline void reemplazar(const QWidget* ventana, const QString& nombre, const QString& nuevo)
{
    // Typing, unlike setText(), goes through validators and key handlers and emits textEdited. For
    // an empty text keyClicks() would send nothing and leave the old value, so Backspace removes
    // the selection instead.
    QLineEdit* caja = control(ventana, nombre);
    caja->selectAll();
    if (nuevo.isEmpty())
        QTest::keyClick(caja, Qt::Key_Backspace);
    else
        QTest::keyClicks(caja, nuevo);
}

inline void salirDe(QWidget* caja)
{
    // Delivers the event synchronously, so the box's leave handling has finished on return,
    // although the real focus does not move.
    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(caja, &salida);
}

inline QString focoDe(const QWidget* ventana)
{
    // Asks the top-level window which child holds its focus, which works even when that window is
    // not the active one.
    const QWidget* foco = ventana->window()->focusWidget();
    return foco ? foco->objectName() : QString();
}

} // namespace pruebasConfiguracion

// TestConfiguracion's slots are defined by theme in tst_configuracion.cpp, tst_configuracion_arquitectos.cpp,
// tst_configuracion_carpetas.cpp and tst_configuracion_guardado.cpp.
class TestConfiguracion : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestConfiguracion()
        : SuiteConPrograma(opcionesConfiguracion)
    { }

private slots:
    // Qt Test runs these slots in the order declared. A slot ending in _data is not a test: it
    // fills the table for the slot of the same base name, which then runs once per row.
    void carga();
    void cargaSinFila();
    void moduloMostrado_data();
    void moduloMostrado();
    void menuNoRecarga();
    void arranqueAbreParametros();
    void salidaSinCarpetaAbreParametros_data();
    void salidaSinCarpetaAbreParametros();

    void guardarCadaPestana();
    void guardarVacios();
    void guardarSinCambios_data();
    void guardarSinCambios();
    void numerosIlegiblesComoSeGuardaron_data();
    void numerosIlegiblesComoSeGuardaron();
    void guardarFallido();
    void guardarSinPoderEscribirIni();
    void guardarTrasCambiosDeOtroPuesto_data();
    void guardarTrasCambiosDeOtroPuesto();
    void validacion_data();
    void validacion();
    void teclas_data();
    void teclas();
    void pistaNIF();
    void cierre_data();
    void cierre();

    void buscarRechazado_data();
    void buscarRechazado();
    void buscarYDevolver_data();
    void buscarYDevolver();
    void borrar_data();
    void borrar();
    void codigosGuardados_data();
    void codigosGuardados();

    void carpetaExportacion_data();
    void carpetaExportacion();
    void carpetaExportacionSinEscribir();
    void cambioBaseDatos_data();
    void cambioBaseDatos();
    void cambioBaseDatosConVentanas_data();
    void cambioBaseDatosConVentanas();
    void cambioBaseDatosSinEscribir();

private:
    void sembrarConfig(const QString& arq1Nom = QStringLiteral("Luis Pérez"));
    // Registers, after the window has loaded, the architects and company the stored settings name
    // by a code no row of OTROS holds, so that a save finds each one it names.
    void registrarNombrados();
    QVariant columna(const QString& nombre);
};
