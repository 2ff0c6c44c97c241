#include "tests/support/formularios.h"

#include "impresos/common/ventanaImpreso.h"
#include "lists/frmBuscar.h"
#include "lists/integracion.h"
#include "lists/modeloLista.h"
#include "projects/integracion.h"
#include "shell/frmVisorCrystal.h"
#include "shell/modFunciones.h"
#include "tests/support/gui.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace testsupport {

EntornoFormularios::EntornoFormularios(const char* semilla, const std::function<void(frmMenu&)>& integrar)
{
    baseDatos.run(QString::fromUtf8(semilla));
    modFunciones::establecerCarpetaPrograma(programa.path());
    modFunciones::rutaBD = baseDatos.folder();
    modFunciones::cadenaConexion = baseDatos.connectionString();
    integrarListas(menu);
    integrarProyectos(menu);
    integrar(menu);
    menu.resize(1400, 900);
    menu.show();
}

EntornoFormularios::~EntornoFormularios()
{
    frmVisorCrystal::cerrarAbierto();
    if (modFunciones::conexion().isOpen())
        modFunciones::conexion().close();
}

frmBuscar* EntornoFormularios::abrirLista(const QString& formulario)
{
    if (!triggerAction(&menu, u"mnu_"_s + formulario))
        return nullptr;
    return lista();
}

frmBuscar* EntornoFormularios::lista() const
{
    return qobject_cast<frmBuscar*>(menu.gestorVentanas().buscar(u"frmBuscar"_s));
}

VentanaImpreso* EntornoFormularios::abrir(const QString& formulario, qint32 clave)
{
    frmBuscar* buscar = abrirLista(formulario);
    if (!buscar)
        return nullptr;
    if (clave == 0) {
        QTest::mouseClick(buscar->cmd_Nuevo, Qt::LeftButton);
    } else {
        const int fila = buscar->modelo().posicion(u"K"_s + QString::number(clave));
        if (fila < 0)
            return nullptr;
        buscar->lvw_Resultados->setCurrentIndex(buscar->lvw_Resultados->model()->index(fila, 0));
        QTest::mouseClick(buscar->cmd_Modificar, Qt::LeftButton);
    }
    return abierta(formulario);
}

VentanaImpreso* EntornoFormularios::abierta(const QString& formulario) const
{
    return qobject_cast<VentanaImpreso*>(menu.gestorVentanas().buscar(u"frmDatosImpreso_"_s + formulario));
}

void imprimir(QWidget* ventana)
{
    ventana->findChild<QToolBar*>(u"tlb_BotoneraImprimir"_s)->actions().first()->trigger();
}

void compararConReferencia(const QString& carpeta, const QString& salidas, const QString& nombre,
                           const QString& obtenido)
{
    QFile salida(salidas + u'/' + nombre);
    if (salida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        salida.write(obtenido.toUtf8());
    QFile referencia(carpeta + u'/' + nombre);
    QVERIFY2(referencia.open(QIODevice::ReadOnly), qPrintable(u"No reference "_s + referencia.fileName()));
    const QStringList a = QString::fromUtf8(referencia.readAll()).split(u'\n');
    const QStringList b = obtenido.split(u'\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString linea = i < a.size() ? a.at(i) : QString();
        const QString otra = i < b.size() ? b.at(i) : QString();
        if (linea != otra)
            QFAIL(qPrintable(u"%1 differs at line %2:\n- %3\n+ %4\n(whole output in %5)"_s.arg(nombre).arg(i + 1).arg(
                linea, otra, salida.fileName())));
    }
}

} // namespace testsupport
