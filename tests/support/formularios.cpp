#include "tests/support/formularios.h"

#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "impresos/common/integracion.h"
#include "impresos/common/ventanaImpreso.h"
#include "informes/frmVisorCrystal.h"
#include "lists/frmBuscar.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/integracion.h"
#include "lists/modeloLista.h"
#include "platform/report/pagemodel.h"
#include "platform/report/pagepainter.h"
#include "projects/integracion.h"
#include "tests/support/scripteddialogs.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace testsupport {

EntornoFormularios::EntornoFormularios(const char* semilla, const std::function<void(frmMenu&)>& integrar)
{
    baseDatos.run(QString::fromUtf8(semilla));
    integrarListas(menu);
    integrarImpresos(menu);
    integrarProyectos(menu);
    integrar(menu);
    menu.resize(1400, 900);
    menu.show();
    // Leaving a box needs the focus to move, which only happens in the active window.
    menu.activateWindow();
    QVERIFY2(QTest::qWaitForWindowActive(&menu), "the main window never became active");
}

EntornoFormularios::~EntornoFormularios()
{
    frmVisorCrystal::cerrarAbierto();
}

void EntornoFormularios::ejecutar(const QString& sql) const
{
    baseDatos.run(sql);
}

platform::db::Rows EntornoFormularios::consultar(const QString& sql, const platform::db::Params& parametros) const
{
    return baseDatos.query(sql, parametros);
}

int EntornoFormularios::contar(const QString& tabla) const
{
    return consultar(u"SELECT COUNT(*) AS n FROM "_s + tabla).first().value(u"n"_s).toInt();
}

void EntornoFormularios::registrarPeticionesLista()
{
    menu.establecerAbridorListas([this](const PeticionLista& peticion) { listas.append(peticion); });
}

frmBuscar* EntornoFormularios::abrirLista(const QString& formulario)
{
    if (!triggerAction(&menu, u"mnu_"_s + formulario))
        return nullptr;
    return lista();
}

frmBuscar* EntornoFormularios::lista() const
{
    return qobject_cast<frmBuscar*>(ventana(u"frmBuscar"_s));
}

VentanaImpreso* EntornoFormularios::abrir(const QString& formulario, qint32 clave)
{
    frmBuscar* buscar = abrirLista(formulario);
    if (!buscar)
        return nullptr;
    if (clave == 0) {
        QTest::mouseClick(buscar->cmd_Nuevo, Qt::LeftButton);
    } else {
        if (!seleccionarFila(*buscar, u"K"_s + QString::number(clave)))
            return nullptr;
        QTest::mouseClick(buscar->cmd_Modificar, Qt::LeftButton);
    }
    return abierta(formulario);
}

VentanaImpreso* EntornoFormularios::abierta(const QString& formulario) const
{
    return qobject_cast<VentanaImpreso*>(ventana(u"frmDatosImpreso_"_s + formulario));
}

QWidget* EntornoFormularios::ventana(const QString& nombre) const
{
    return menu.gestorVentanas().buscar(nombre);
}

QWidget* EntornoFormularios::abrirComoLista(const QString& nombre, ModoVentana modo, qint32 clave)
{
    if (!procedimiento::cerrarVentana(ventana(nombre)))
        return nullptr;
    std::unique_ptr<QWidget> nueva = registroVentanas::crear(nombre);
    if (!nueva)
        return nullptr;
    return mostrar(std::move(nueva), modo, clave);
}

QWidget* EntornoFormularios::mostrar(std::unique_ptr<QWidget> nueva, ModoVentana modo, qint32 clave,
                                     const QString& tipoImpreso)
{
    QWidget* mostrada = nueva.get();
    auto* editor = dynamic_cast<VentanaEditor*>(mostrada);
    if (!editor)
        return nullptr;
    editor->iniciar({modo, {}, modo == ModoVentana::Alta ? QString() : QString::number(clave), {}});
    if (!tipoImpreso.isEmpty())
        mostrada->setProperty("TipoImpreso", tipoImpreso);
    menu.gestorVentanas().mostrar(std::move(nueva));
    mostrada->activateWindow();
    return mostrada;
}

frmBuscarSeleccionar* EntornoFormularios::seleccion() const
{
    return frmBuscarSeleccionar::abierta(&menu);
}

bool EntornoFormularios::elegir(const QString& clave)
{
    frmBuscarSeleccionar* abierta = seleccion();
    if (!abierta || !seleccionarFila(*abierta, clave))
        return false;
    QTest::mouseClick(abierta->cmd_Seleccionar, Qt::LeftButton);
    return true;
}

bool EntornoFormularios::seleccionarFila(VentanaLista& lista, const QString& clave)
{
    const int posicion = lista.modelo().posicion(clave);
    if (posicion < 0)
        return false;
    lista.lvw_Resultados->selectionModel()->setCurrentIndex(
        lista.modelo().index(posicion, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

void imprimir(QWidget* ventana)
{
    ventana->findChild<QToolBar*>(u"tlb_BotoneraImprimir"_s)->actions().first()->trigger();
}

void cerrarSinGuardar(ScopedDialogs& dialogos, QWidget* ventana)
{
    if (!ventana)
        return;
    dialogos->expectMessage(platform::ui::Button::No, mensajesImpreso::Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
}

void compararConReferencia(const QString& carpeta, const QString& salidas, const QString& nombre,
                           const platform::report::PageModel& paginas)
{
    platform::report::exportPdf(paginas, salidas + u'/' + QString(nombre).replace(u".txt"_s, u".pdf"_s));
    compararConReferencia(carpeta, salidas, nombre, paginas.dump());
}

void guardarCaptura(QWidget* ventana, const QString& salidas, const QString& nombre)
{
    if (ventana)
        ventana->window()->grab().save(salidas + u'/' + nombre + u".png"_s);
}

} // namespace testsupport
