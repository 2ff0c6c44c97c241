/*
 * Sets up a menu window over a newly created database filled with fixed rows, and gives tests the
 * moves a user would make in it. Construction creates and seeds the database, points the
 * modFunciones globals at it, then wires in the modules and shows the menu. The window helpers
 * build on one another: a list is opened, a row selected, a button clicked and the resulting
 * window looked up by name. A null pointer or false reports a step that failed. The SQL helpers
 * open connections of their own.
 */
#include "tests/impresos/certificates/entornoCertificados.h"

#include "database/basedatos.h"
#include "impresos/certificates/integracion.h"
#include "lists/frmBuscar.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/integracion.h"
#include "lists/modeloLista.h"
#include "people/integracion.h"
#include "platform/db/connection.h"
#include "platform/report/pagemodel.h"
#include "platform/report/pagepainter.h"
#include "projects/integracion.h"
#include "shell/frmVisorCrystal.h"
#include "shell/modFunciones.h"
#include "tests/support/gui.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

// Codes count per table: code 1 is an architect in OTROS, a company in CLIENTES and a
// representative in REPRESENTANTES. PorPar_Arq adds up to 100 in each project that has architects:
// 60 + 40 in project 1, five times 20 in project 2 (where the company's own row holds an empty
// text) and a single 100 in project 4. PerteneceSociedad appears as 0, 1 and NULL.
const char* const Semilla = R"(
INSERT INTO Config (Municipio) VALUES ('Villanueva de la Sierra');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli,
    Provincia_Cli, NumColegiado, Colegio) VALUES (1, 'Arquitecto', 0, 'Ana', 'Pérez Gil', '12345678Z', 'Calle Mayor 3',
    '45001', 'Toledo', 'Toledo', '1234', 'COA Castilla-La Mancha');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, NumColegiado) VALUES (2, 'ARQUITECTO', 0, 'Luis',
    'Ruiz', '77');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, "Dirección_Cli", Municipio_Cli, NumColegiado)
    VALUES (3, 'ARQUITECTO', 1, 'Estudio Norte SLP', '', 'Paseo 2 ', 'Cuenca', 'S-9');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (4, 'ARQUITECTO TECNICO', 0, 'Marta', 'Gómez');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (5, 'CONSTRUCTOR', 0, 'Obras', 'Sur');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, Colegio) VALUES (6, 'ARQUITECTO', 0, 'Pedro', 'Sanz', 'COAM');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (7, 'ARQUITECTO', 0, 'Rosa', 'Vidal');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (8, 'ARQUITECTO', 0, 'Juan', 'Mora');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (9, 'ARQUITECTO', 0, 'Eva', 'Ramos');
INSERT INTO CLIENTES (Codigo_Cli, esR, Nombre_Cli, Ape_Cli, NIF) VALUES (1, -1, 'Promociones', 'del Sur SA', 'A111');
INSERT INTO CLIENTES (Codigo_Cli, esR, Nombre_Cli, Ape_Cli, NIF) VALUES (2, 1, 'Inversiones', 'Centro SL', 'B222');
INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, Representacion)
    VALUES (1, 'Carmen', 'Ortiz', '333C', 'Administradora');
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia, EXPFV, Codigo_Cliente,
    Codigo_SeguridadSalud) VALUES (1, 'Vivienda unifamiliar', 'Calle Mayor 3', 'Villanueva', 'Toledo', '2024-03-05', 1, 1);
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia, Codigo_Cliente, Codigo_Representante,
    ARQREG, Codigo_SeguridadSalud) VALUES (2, 'Nave industrial', 'Polígono 4', 'Cuenca', 'Cuenca', 2, 1, 3, 4);
INSERT INTO Proyectos_A (PryCod, Trabajo) VALUES (3, 'Reforma de local');
INSERT INTO Proyectos_A (PryCod, Trabajo) VALUES (4, 'Ampliación');
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad)
    VALUES (1, 1, '1234', '60', 0, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad)
    VALUES (1, 2, '77', '40', NULL, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad)
    VALUES (2, 3, 'S-9', '', 0, 1);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad)
    VALUES (2, 6, '10', '20', 1, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad)
    VALUES (2, 7, '11', '20', 1, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad)
    VALUES (2, 8, '12', '20', 0, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad)
    VALUES (2, 9, '13', '20', 0, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad)
    VALUES (2, 1, '1234', '20', 0, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad)
    VALUES (4, 3, 'S-9', '100', 0, 1);
)";

} // namespace

// The order matters: the seed needs the tables made by crearBaseDeDatos, and the globals name the
// database before the modules are wired in and the menu can open a list.
EntornoCertificados::EntornoCertificados()
{
    database::crearBaseDeDatos(baseDatos());
    ejecutar(QString::fromUtf8(Semilla));
    modFunciones::establecerCarpetaPrograma(programa.path());
    // The slash is part of the value, so a file name can be appended to it directly.
    modFunciones::rutaBD = carpeta.path() + u'/';
    modFunciones::cadenaConexion = platform::db::connectionStringFor(baseDatos());
    integrarListas(menu);
    integrarProfesionales(menu);
    integrarProyectos(menu);
    integrarCertificados(menu);
    menu.resize(1400, 900);
    menu.show();
}

// This body runs before the base class and its members are destroyed, so the viewer and the
// connection are closed while the menu still exists. The connection belongs to modFunciones, not
// to this object, and would otherwise stay open past it.
EntornoCertificados::~EntornoCertificados()
{
    frmVisorCrystal::cerrarAbierto();
    if (modFunciones::conexion().isOpen())
        modFunciones::conexion().close();
}

// Takes a whole script, as the seed is, and works on a connection opened and closed here, so the
// state of the program's own connection plays no part.
void EntornoCertificados::ejecutar(const QString& sql) const
{
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(baseDatos()));
    conexion.executeScript(sql);
    conexion.close();
}

platform::db::Rows EntornoCertificados::consultar(const QString& sql) const
{
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(baseDatos()));
    // The rows are held in a local so that the connection can be closed before they are returned.
    const platform::db::Rows filas = conexion.query(sql);
    conexion.close();
    return filas;
}

// The table name is joined into the statement because SQL cannot bind one as a parameter. COUNT(*)
// yields a row even for an empty table, so first() has something to read and the result is 0.
int EntornoCertificados::contar(const QString& tabla) const
{
    return consultar(u"SELECT COUNT(*) AS n FROM "_s + tabla).first().value(u"n"_s).toInt();
}

// Null means either that the menu action could not be triggered or that no frmBuscar was found
// after it.
frmBuscar* EntornoCertificados::abrirLista(const QString& accion)
{
    if (!testsupport::triggerAction(&menu, accion))
        return nullptr;
    return lista();
}

frmBuscar* EntornoCertificados::lista() const
{
    return qobject_cast<frmBuscar*>(menu.gestorVentanas().buscar(u"frmBuscar"_s));
}

QWidget* EntornoCertificados::abierta(const QString& nombre) const
{
    return menu.gestorVentanas().buscar(nombre);
}

QWidget* EntornoCertificados::nuevo(const QString& accion, const QString& nombre)
{
    frmBuscar* buscar = abrirLista(accion);
    if (!buscar)
        return nullptr;
    buscar->cmd_Nuevo->click();
    return abierta(nombre);
}

// The list keys are the numeric code with a K in front, so clave 3 selects the row "K3". The row
// has to be selected before the click, since that selection is how the button learns which entry
// to open.
QWidget* EntornoCertificados::modificar(const QString& accion, const QString& nombre, qint32 clave)
{
    frmBuscar* buscar = abrirLista(accion);
    if (!buscar || !seleccionarFila(*buscar, u"K"_s + QString::number(clave)))
        return nullptr;
    buscar->cmd_Modificar->click();
    return abierta(nombre);
}

// Makes the row current and selects it whole, dropping any earlier selection. A key the model does
// not hold gives a negative position, and the selection is then left as it was.
bool EntornoCertificados::seleccionarFila(VentanaLista& lista, const QString& clave)
{
    const int posicion = lista.modelo().posicion(clave);
    if (posicion < 0)
        return false;
    lista.lvw_Resultados->selectionModel()->setCurrentIndex(
        lista.modelo().index(posicion, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

frmBuscarSeleccionar* EntornoCertificados::seleccion() const
{
    return frmBuscarSeleccionar::abierta(&menu);
}

// True says that the row was found and the button clicked, not that a window took the choice.
bool EntornoCertificados::elegir(const QString& clave)
{
    frmBuscarSeleccionar* lista = seleccion();
    if (!lista || !seleccionarFila(*lista, clave))
        return false;
    lista->cmd_Seleccionar->click();
    return true;
}

void guardarCaptura(QWidget* ventana, const QString& nombre)
{
    // A null window is skipped, and a child widget is pictured with its whole top-level window.
    if (ventana)
        ventana->window()->grab().save(QStringLiteral(CERTIFICADOS_SALIDAS "/") + nombre + u".png"_s);
}

// Keeps an invalid value apart from an empty text, which comes back as it is.
QString textoDe(const QVariant& valor)
{
    return valor.isValid() ? valor.toString() : u"<Null>"_s;
}

// The dump and the PDF are written before the reference is opened, so there is output to look at
// even when no reference exists yet. QVERIFY2 and QFAIL return from this function alone: the test
// is marked as failed, but its caller carries on.
void compararConReferencia(const QString& nombre, const platform::report::PageModel& paginas)
{
    const QString obtenido = paginas.dump();
    // The name is copied because replace() changes the string in place: certificado_corto.txt
    // gives certificado_corto.pdf. A name without .txt would put the PDF and the dump on the same
    // path.
    platform::report::exportPdf(
        paginas, QStringLiteral(CERTIFICADOS_SALIDAS "/") + QString(nombre).replace(u".txt"_s, u".pdf"_s));
    QFile referencia(QStringLiteral(CERTIFICADOS_REFERENCIAS "/") + nombre);
    QFile salida(QStringLiteral(CERTIFICADOS_SALIDAS "/") + nombre);
    if (salida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        salida.write(obtenido.toUtf8());
    QVERIFY2(referencia.open(QIODevice::ReadOnly), qPrintable(u"No reference "_s + referencia.fileName()));
    const QStringList a = QString::fromUtf8(referencia.readAll()).split(u'\n');
    const QStringList b = obtenido.split(u'\n');
    // Runs to the longer of the two texts. A line that one side lacks counts as empty, so a
    // surplus line is reported unless it is empty itself.
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString linea = i < a.size() ? a.at(i) : QString();
        const QString otra = i < b.size() ? b.at(i) : QString();
        // Stops at the first difference, counting lines from 1. The last three values go through
        // one arg() call, so a percent sign in a dumped line is not taken for a placeholder.
        if (linea != otra)
            QFAIL(qPrintable(u"%1 differs at line %2:\n- %3\n+ %4\n(whole output in %5)"_s.arg(nombre).arg(i + 1).arg(
                linea, otra, salida.fileName())));
    }
}
