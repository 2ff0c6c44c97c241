/*
 * Sets up a whole program for a window test and drives it through its main window. The constructor
 * prepares the ini and the contract files, runs the seed SQL and then builds the main window,
 * unless that is left to the first menu() call; a failure on the way leaves m_valido false and
 * stops there. The window helpers reach the main window through menu(), so they may be what builds
 * it: some create a window themselves and hand it to the window manager, others trigger menu
 * entries and click buttons as a user would. The SQL helpers work on the test database and need no
 * window.
 */
#include "tests/support/entornoPrograma.h"

#include "base/ficheroIni.h"
#include "base/finPrograma.h"
#include "base/preparacionVentanas.h"
#include "base/procedimiento.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "impresos/common/ventanaImpreso.h"
#include "informes/frmVisorCrystal.h"
#include "lists/frmBuscar.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/modeloLista.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/ini/profile.h"
#include "shell/frmMenu.h"
#include "tests/support/clavesLista.h"
#include "tests/support/gui.h"
#include "tests/support/listasRegistradas.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QtDebug>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

// The order ties the numbers to the files: plantilla() takes entry numero - 1.
const char* const Plantillas[] = {"Nota_encargo.doc", "Tiempo_retribuido.doc", "Trabajos_de_edificacion.doc",
                                  "Trabajos_de_urbanismo.doc", "Trabajos_especiales.doc"};

// The text of "inicio.ini": a section header each time the section changes, CR LF line ends.
QByteArray textoIni(const QList<EntradaIni>& entradas)
{
    QByteArray texto;
    QString seccion;
    for (const EntradaIni& entrada : entradas) {
        // The isEmpty() test gives the first entry its header even when its section name is empty
        // and so equals the initial seccion. Entries of a section that are not adjacent repeat the
        // header: sections A, A, B, A give [A], [B], [A].
        if (entrada.seccion != seccion || texto.isEmpty()) {
            seccion = entrada.seccion;
            texto += "[" + seccion.toUtf8() + "]\r\n";
        }
        texto += entrada.clave.toUtf8() + "=" + entrada.valor.toUtf8() + "\r\n";
    }
    return texto;
}

QString leerTexto(const QString& ruta)
{
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly))
        throw platform::Error(0, u"No se puede leer "_s + ruta);
    return QString::fromUtf8(fichero.readAll());
}

} // namespace

QString ficheroDatos(const QString& nombre)
{
    return QStringLiteral(PLANORA_DATOS_PRUEBA) + u'/' + nombre;
}

EntornoPrograma::EntornoPrograma(OpcionesEntorno opciones)
    : m_opciones(std::move(opciones))
{
    // The handler holds this, so the destructor must put the earlier one back before the object
    // goes. It is set first because the destructor restores m_terminarAnterior even after a failed
    // setup.
    m_terminarAnterior = modFunciones::establecerManejadorTerminar([this] { ++m_terminaciones; });
    if (!ProgramaDePrueba::esValido() || !m_documentos.isValid() || !prepararCarpeta(m_opciones)) {
        qWarning("The test program could not be made");
        return;
    }
    try {
        for (const QString& fichero : std::as_const(m_opciones.datos))
            cargarDatos(fichero);
    } catch (const platform::Error& error) {
        qWarning().noquote() << "The seed data could not be loaded:" << error.description();
        return;
    }
    // Set before the main window is built: a window that never becomes active gives a warning and
    // leaves this true.
    m_valido = true;
    if (m_opciones.menu == OpcionesEntorno::Menu::Ahora)
        crearMenu();
}

EntornoPrograma::~EntornoPrograma()
{
    // This body runs before the base class and its database are destroyed, so the windows go while
    // the program they work on still exists.
    frmVisorCrystal::cerrarAbierto(sesion);
    // The windows go with the main window, without their closing checks.
    m_menu.reset();
    // Restored last, so that an end of the program asked for while the windows go is still
    // counted.
    modFunciones::establecerManejadorTerminar(m_terminarAnterior);
}

bool EntornoPrograma::prepararCarpeta(const OpcionesEntorno& opciones)
{
    QList<EntradaIni> entradas = opciones.ini;
    if (opciones.iniNombraBaseDatos) {
        // The search runs backwards and base() gives the place just after the last "Opciones"
        // entry: with sections Opciones, Opciones, X the new entry goes in at index 2, so it does
        // not split the section. With no such entry, base() is begin() and the new entry comes
        // first.
        const auto trasOpciones = std::find_if(entradas.rbegin(), entradas.rend(), [](const EntradaIni& entrada) {
                                      return entrada.seccion == u"Opciones"_s;
                                  }).base();
        entradas.insert(trasOpciones, {u"BD"_s, u"ruta"_s, baseDatos.folder()});
    }
    if (opciones.plantillasContratos) {
        for (int numero = 1; numero <= 5; ++numero)
            entradas.append({u"PLANTILLAS_CONTRATOS"_s, u"P"_s + QString::number(numero), plantilla(numero)});
        // QFile::copy does not overwrite: an existing Vacio.rtf makes the setup fail.
        if (!QFile::copy(QStringLiteral(PLANORA_VACIO_RTF), programa.filePath(u"Contratos/Vacio.rtf"_s)))
            return false;
    }
    return entradas.isEmpty() || programa.writeIni(textoIni(entradas));
}

void EntornoPrograma::crearMenu()
{
    // m_menu must be set before the steps below: registrarPeticionesLista() calls menu(), which
    // would start building another window while m_menu is still empty.
    m_menu = std::make_unique<frmMenu>(sesion);
    // Without a wiring of its own, the lists of every owner, as the program has them.
    if (!m_opciones.integrar)
        integrarListasCompletas(*m_menu);
    if (m_opciones.integrar) {
        m_opciones.integrar(*m_menu);
        // As the program's start: a part some subsystem asked for and none provided stops here.
        sesion.partes().comprobar();
    }
    // Comes after the wiring, so that this list opener is the last one set.
    if (m_opciones.registrarPeticionesLista)
        registrarPeticionesLista();
    m_menu->resize(m_opciones.tamano);
    m_menu->show();
    // Leaving a box needs the focus to move, which only happens in the active window.
    m_menu->activateWindow();
    if (!QTest::qWaitForWindowActive(m_menu.get()))
        qWarning("The main window never became active");
}

QString EntornoPrograma::leerIni(const QString& seccion, const QString& clave) const
{
    return platform::ini::readProfileString(programa.iniPath(), seccion, clave);
}

QString EntornoPrograma::carpetaDocumentos() const
{
    return m_documentos.path() + u'/';
}

QString EntornoPrograma::plantilla(int numero) const
{
    // The number must be from 1 to 5, as it is not checked here: 2 gives
    // "Contratos/Tiempo_retribuido.doc".
    return programa.filePath(u"Contratos/"_s + QString::fromLatin1(Plantillas[numero - 1]));
}

void EntornoPrograma::ejecutar(const QString& sql, const platform::db::Params& parametros) const
{
    if (parametros.isEmpty())
        baseDatos.run(sql);
    else
        baseDatos.execute(sql, parametros);
}

void EntornoPrograma::cargarDatos(const QString& fichero) const
{
    // Read before the connection is opened, so an unreadable file throws without touching the
    // database.
    const QString guion = leerTexto(fichero);
    platform::db::Connection conexion;
    platform::db::ConnectionGuard abierta(conexion, baseDatos.connectionString());
    // Declared after the connection guard and so destroyed before it: when the script throws,
    // commit() is skipped and the transaction ends while the connection is still open.
    platform::db::Transaction transaccion(conexion);
    conexion.executeScript(guion);
    transaccion.commit();
}

platform::db::Rows EntornoPrograma::consultar(const QString& sql, const platform::db::Params& parametros) const
{
    return baseDatos.query(sql, parametros);
}

int EntornoPrograma::contar(const QString& tabla) const
{
    // COUNT(*) gives one row even for an empty table, so first() has a row to read. The table name
    // is joined into the text because SQL parameters can stand only for values.
    return consultar(u"SELECT COUNT(*) AS n FROM "_s + tabla).first().value(u"n"_s).toInt();
}

frmMenu& EntornoPrograma::menu()
{
    if (!m_menu)
        crearMenu();
    return *m_menu;
}

QWidget* EntornoPrograma::ventana(const QString& nombre)
{
    return menu().gestorVentanas().buscar(nombre);
}

void EntornoPrograma::registrarPeticionesLista()
{
    menu().establecerAbridorListas([this](const PeticionLista& peticion) { listas.append(peticion); });
}

QList<TipoLista> EntornoPrograma::listasAbiertas() const
{
    QList<TipoLista> tipos;
    for (const PeticionLista& peticion : listas)
        tipos.append(peticion.tipoLista);
    return tipos;
}

QWidget* EntornoPrograma::abrirVentana(const QString& nombre, ModoVentana modo, int codigo,
                                       std::optional<OrigenSeleccion> origen, const seleccion::Receptor& receptor)
{
    std::unique_ptr<QWidget> nueva = sesion.registros().ventanas.crear(nombre, sesion);
    // The cast gives nullptr both when no window was created and when the one created is not a
    // VentanaEditor, so one test covers both.
    auto* editor = dynamic_cast<VentanaEditor*>(nueva.get());
    if (!editor)
        return nullptr;
    editor->iniciar(sesion, {modo, codigo, {}, origen, receptor});
    nueva->setWindowTitle(modo == ModoVentana::Alta ? u"Nuevo"_s : u"Modificar"_s);
    // Taken before the move, which leaves nueva empty; it is returned only if the window manager
    // reports the window as shown.
    QWidget* abierta = nueva.get();
    return menu().gestorVentanas().mostrar(std::move(nueva)) ? abierta : nullptr;
}

QWidget* EntornoPrograma::abrirComoLista(const QString& nombre, ModoVentana modo, qint32 clave)
{
    if (!procedimiento::cerrarVentana(ventana(nombre)))
        return nullptr;
    std::unique_ptr<QWidget> nueva = sesion.registros().ventanas.crear(nombre, sesion);
    if (!nueva)
        return nullptr;
    return mostrar(std::move(nueva), modo, clave);
}

QWidget* EntornoPrograma::mostrar(std::unique_ptr<QWidget> nueva, ModoVentana modo, qint32 clave,
                                  TipoImpreso tipoImpreso)
{
    QWidget* mostrada = nueva.get();
    auto* editor = dynamic_cast<VentanaEditor*>(mostrada);
    if (!editor)
        return nullptr;
    // A new record gets no key, even if the caller gave one; any other mode passes clave as it is,
    // 0 included.
    editor->iniciar(sesion, {modo, {}, modo == ModoVentana::Alta ? std::nullopt : std::optional<qint32>(clave), {}});
    // The print is chosen after iniciar() and before the window is shown. For a window that is not
    // a VentanaVariasImpresiones, tipoImpreso has no effect.
    if (auto* impresiones = dynamic_cast<VentanaVariasImpresiones*>(mostrada);
        impresiones && tipoImpreso != TipoImpreso::Ninguno)
        impresiones->elegirImpresion(tipoImpreso);
    if (!menu().gestorVentanas().mostrar(std::move(nueva)))
        return nullptr;
    mostrada->activateWindow();
    return mostrada;
}

QWidget* EntornoPrograma::mostrarSustituto(std::unique_ptr<QWidget> sustituto, const QString& nombre)
{
    // The name and the raw pointer are both dealt with before the move, after which sustituto is
    // empty.
    sustituto->setObjectName(nombre);
    QWidget* mostrado = sustituto.get();
    menu().gestorVentanas().mostrar(std::move(sustituto));
    return mostrado;
}

QWidget* EntornoPrograma::abrirDesdeMenu(const QString& entrada, const QString& nombreVentana)
{
    // A nullptr result has two causes: the entry could not be triggered, or no window of that name
    // is open afterwards.
    if (!triggerAction(&menu(), entrada))
        return nullptr;
    return ventana(nombreVentana);
}

frmBuscar* EntornoPrograma::abrirLista(const QString& formulario)
{
    // The form's code only picks the menu entry ("A1" triggers "mnu_A1"); the list window is
    // looked up as "frmBuscar" whatever the form.
    return qobject_cast<frmBuscar*>(abrirDesdeMenu(u"mnu_"_s + formulario, u"frmBuscar"_s));
}

frmBuscar* EntornoPrograma::lista()
{
    return qobject_cast<frmBuscar*>(ventana(u"frmBuscar"_s));
}

VentanaImpreso* EntornoPrograma::abrir(const QString& formulario, qint32 clave)
{
    frmBuscar* buscar = abrirLista(formulario);
    if (!buscar)
        return nullptr;
    // Key 0 asks for a new record. With any other key the row must be current before the click: 7
    // looks for row "K7", and if it is not listed the method returns nullptr with the list still
    // open.
    if (clave == 0) {
        QTest::mouseClick(buscar->cmd_Nuevo, Qt::LeftButton);
    } else {
        if (!seleccionarFila(*buscar, u"K"_s + QString::number(clave)))
            return nullptr;
        QTest::mouseClick(buscar->cmd_Modificar, Qt::LeftButton);
    }
    return abierta(formulario);
}

VentanaImpreso* EntornoPrograma::abierta(const QString& formulario)
{
    return qobject_cast<VentanaImpreso*>(ventana(u"frmDatosImpreso_"_s + formulario));
}

frmBuscarSeleccionar* EntornoPrograma::seleccion()
{
    return frmBuscarSeleccionar::abierta(&menu());
}

bool EntornoPrograma::elegir(const QString& clave)
{
    frmBuscarSeleccionar* abierta = seleccion();
    if (!abierta || !seleccionarFila(*abierta, clave))
        return false;
    // True tells that the row was found and the click sent, not what the window did with the
    // choice.
    QTest::mouseClick(abierta->cmd_Seleccionar, Qt::LeftButton);
    return true;
}

bool EntornoPrograma::seleccionarFila(VentanaLista& lista, const QString& clave)
{
    // Names are compared without regard to case, so "k3" finds "K3", and the first match counts.
    const int posicion = testsupport::posicionDeClave(lista.modelo(), clave);
    if (posicion < 0)
        return false;
    // Replaces any earlier selection with the whole row and makes it current, so code that reads
    // either the selection or the current index finds the same row.
    lista.lvw_Resultados->selectionModel()->setCurrentIndex(
        lista.modelo().index(posicion, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

} // namespace testsupport
