/*
 * Gathers a project, three tabbed lists of people and a footer into one ImpresoComunicado and
 * hands that record on to be stored for printing. A click on a list's add image leads to a pick
 * list, whose choice comes back through that list's receiver to personaElegida, which accepts or
 * refuses it. Each list is held twice, as people and as model rows, and the two must keep the same
 * order, because a removal uses one row number for both. The Lista value is the shared index by
 * which definitions, receivers, lists and images are found.
 */
#include "impresos/certificates/frmDatosImpreso_ComunicadoDireccionCoordinador.h"

#include "base/persona.h"
#include "base/procedimiento.h"
#include "impresos/certificates/controlesImpreso.h"
#include "impresos/certificates/frmSeleccionarTipoCoordinador.h"
#include "impresos/common/disposicion.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/modeloLista.h"
#include "resources/imagenes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using controlesImpreso::etiqueta;

namespace {

const QString Formulario = u"frmDatosImpreso_ComunicadoDireccionCoordinador"_s;

// The columns of a list: the person's code (zero width), the name and, for the coordinators,
// their type (zero width).
enum ColumnaPersona { Codigo = 0, Nombre = 1, Tipo = 2 };

using Lista = frmDatosImpreso_ComunicadoDireccionCoordinador::Lista;
// Tabs are added in this order, so it has to follow the enum for a tab's index to equal its list's
// posicion.
constexpr std::array<Lista, 3> Listas {Lista::DirectorObra, Lista::DirectorEjecucion, Lista::CoordinadorSS};

// A list's place among the three, and the number of its images (1 to 3; 0 is the project band's).
std::size_t posicion(Lista cual)
{
    // The enum's values run from 0 without gaps, which lets them index the arrays of three
    // directly; with a fourth value at() would throw until those arrays grew too.
    return std::size_t(cual);
}

int numeroImagen(Lista cual)
{
    // CoordinadorSS has the value 2, so its images are img_Buscar_3 and img_Borrar_3.
    return int(cual) + 1;
}

// What refuses a person already in a list.
QString yaIncluido(Lista cual, TipoPersona tipo)
{
    // The first two lists each take one kind of person, so the list alone decides the text. The
    // coordinators' list takes both kinds, so it leaves the switch and the person's kind decides;
    // a kind other than Aparejador gets the architect's text.
    switch (cual) {
    case Lista::DirectorObra:
        return u"El arquitecto seleccionado ya se encuentra incluido en la lista de directores de Obra del impreso"_s;
    case Lista::DirectorEjecucion:
        return u"El arquitecto técnico seleccionado ya se encuentra incluido en la lista de directores de ejecución "
               "de la Obra del impreso"_s;
    case Lista::CoordinadorSS:
        break;
    }
    if (tipo == TipoPersona::Aparejador)
        return u"El arquitecto técnico seleccionado ya se encuentra incluido en la lista de coordinadores de Seguridad "
               "y Salud del impreso"_s;
    return u"El arquitecto seleccionado ya se encuentra incluido en la lista de coordinadores de Seguridad y Salud de "
           "obra del impreso"_s;
}

// People and their names and kinds' letters compare in capitals, in list order.
bool mismasPersonas(const QList<PersonaComunicado>& unas, const QList<PersonaComunicado>& otras)
{
    // Both ends of both lists are passed, so lists of different length are unequal and neither is
    // read past its end. The same people in another order also count as a difference.
    return std::equal(unas.cbegin(), unas.cend(), otras.cbegin(), otras.cend(),
                      [](const PersonaComunicado& una, const PersonaComunicado& otra) {
                          return una.referencia == otra.referencia && mismoTexto(una.nombre, otra.nombre)
                              && mismoTexto(una.siglas, otra.siglas);
                      });
}

} // namespace

frmDatosImpreso_ComunicadoDireccionCoordinador::frmDatosImpreso_ComunicadoDireccionCoordinador(
    const RegistroImpresos& informes, QWidget* parent)
    : FormularioImpreso(Descripcion::de(u"CDC"_s), informes,
                        {[this](platform::db::Connection& conexion, qint32 clave) {
                             return datosComunicado::leer(conexion, clave, avisos());
                         },
                         &datosComunicado::guardarHistorico},
                        parent)
{
    for (const Lista cual : Listas) {
        // The lambda holds cual by value, so one handler serves the three receivers and each still
        // knows its own list after the loop has ended.
        m_receptores.at(posicion(cual))
            = seleccion::Receptor::con<seleccion::Persona>(this, [this, cual](const seleccion::Persona& persona) {
                  return personaElegida(cual, persona);
              }).sinAltas();
    }
    construir();
}

frmDatosImpreso_ComunicadoDireccionCoordinador::~frmDatosImpreso_ComunicadoDireccionCoordinador() = default;

const std::array<frmDatosImpreso_ComunicadoDireccionCoordinador::DefinicionLista, 3>&
frmDatosImpreso_ComunicadoDireccionCoordinador::definiciones()
{
    // The entries stand in the order of the Lista values, since posicion picks them. The array is
    // static because each ListaPersonas keeps a pointer into it. The removal question ends in a
    // space: the person's name and the closing question mark are added when it is asked.
    static const std::array<DefinicionLista, 3> listas {{
        {u"lvw_DirectorObra"_s, u"Id_Persona"_s, false, u"Director de Obra"_s, u"Añadir un director de Obra"_s,
         u"Eliminar de la lista el director de Obra seleccionado"_s, u"La lista de directores de Obra está vacía"_s,
         u"¿Realmente desea eliminar el director de Obra "_s},
        {u"lvw_DirectorEjecucion"_s, u"Id_persona"_s, false, u"Director de ejecución de la Obra"_s,
         u"Añadir un director de ejecución de la Obra"_s,
         u"Eliminar de la lista el director de ejecución de la Obra seleccionado"_s,
         u"La lista de directores de ejecución de la Obra está vacía"_s,
         u"¿Realmente desea eliminar el director de ejecución de la Obra "_s},
        {u"lvw_CoordinadorSS"_s, u"Id_Persona"_s, true, u"Coordinador de Seguridad y Salud"_s,
         u"Añadir un coordinador de Seguridad y Salud"_s,
         u"Eliminar de la lista el coordinador de Seguridad y Salud seleccionado"_s,
         u"La lista de coordinadores de Seguridad y Salud está vacía"_s,
         u"¿Realmente desea eliminar el coordinador de Seguridad y Salud "_s},
    }};
    return listas;
}

// Builds from top to bottom: project band, tabs, footer. The window's vertical layout is created
// first because construirPie later fetches it through layout() to add its own row.
void frmDatosImpreso_ComunicadoDireccionCoordinador::construir()
{
    disposicion::letraFormulario(this);
    resize(560, 380);
    auto* disposicion = new QVBoxLayout(this);

    fra_Proyecto = controlesImpreso::marco(this, u"fra_Proyecto"_s);
    crearBandaProyecto(fra_Proyecto, OrigenSeleccion::ImpresoComunicadoProyecto);
    // The band's buttons are element 0 of the window's pick and clear buttons (1 to 3: the lists).
    bandaProyecto()->img_Buscar->setObjectName(u"img_Buscar_0"_s);
    bandaProyecto()->img_Borrar->setObjectName(u"img_Borrar_0"_s);
    controlesImpreso::colocarBandaProyecto(fra_Proyecto, bandaProyecto()->txt_Proyecto, bandaProyecto()->img_Buscar,
                                           bandaProyecto()->img_Borrar);
    disposicion->addWidget(fra_Proyecto);

    mst_1 = procedimiento::nuevo<QTabWidget>(this, u"mst_1"_s);
    for (const Lista cual : Listas)
        mst_1->addTab(construirPestana(cual), definiciones().at(posicion(cual)).pestana);
    disposicion->addWidget(mst_1, 1);
    // The named views are second pointers to those in m_listas, so they can be set only after
    // construirPestana has created them.
    lvw_DirectorObra = lista(Lista::DirectorObra).vista;
    lvw_DirectorEjecucion = lista(Lista::DirectorEjecucion).vista;
    lvw_CoordinadorSS = lista(Lista::CoordinadorSS).vista;

    construirPie(this);
    setTabOrder(pieImpreso()->txt_Lugar, pieImpreso()->txt_Fecha);
    pieImpreso()->txt_Lugar->setFocus();
    vincularPie();
    // People are compared by mismasPersonas, so that a name or kind differing only in capitals is
    // not taken for another person.
    for (const ListaPersonas& personas : m_listas)
        vinculos().propio(personas.personas, mismasPersonas);
    terminarConstruccion();
}

// Builds one tab and fills in the ListaPersonas behind it. The definition, model and view must all
// be set here before a person is shown or chosen, since filaDe, mostrarPersonas and personaElegida
// use them without testing for null.
QWidget* frmDatosImpreso_ComunicadoDireccionCoordinador::construirPestana(Lista cual)
{
    const DefinicionLista& definicion = definiciones().at(posicion(cual));
    auto* pestana = new QWidget(this);
    ListaPersonas& personas = lista(cual);
    personas.definicion = &definicion;
    personas.modelo = new ModeloLista(this);
    // The positions must match ColumnaPersona. The type column goes last, so that Codigo and
    // Nombre stay at 0 and 1 in all three lists, whether or not the list has types.
    QList<Columna> columnas {{definicion.columnaCodigo, 0}, {u"Nombre"_s, 4000}};
    if (definicion.conTipo)
        columnas.append({u"TipoPersona"_s, 0});
    personas.modelo->establecerColumnas(columnas);

    personas.vista = procedimiento::nuevo<QTreeView>(pestana, definicion.nombre);
    personas.vista->setModel(personas.modelo);
    personas.vista->setRootIsDecorated(false);
    personas.vista->setUniformRowHeights(true);
    // Selection is by whole rows and one at a time, which suits img_Borrar_Click, since it removes
    // a single row.
    personas.vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    personas.vista->setSelectionMode(QAbstractItemView::SingleSelection);
    personas.vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    personas.vista->header()->setSectionResizeMode(Nombre, QHeaderView::Stretch);
    // The code and the type are read by the program, never shown.
    personas.vista->setColumnHidden(Codigo, true);
    if (definicion.conTipo)
        personas.vista->setColumnHidden(Tipo, true);

    const std::size_t lugar = posicion(cual);
    const int numero = numeroImagen(cual);
    img_BuscarLista.at(lugar)
        = controlesImpreso::imagen(pestana, u"img_Buscar_%1"_s.arg(numero), imagenes::buscar, definicion.consejoAnadir);
    img_BorrarLista.at(lugar) = controlesImpreso::imagen(pestana, u"img_Borrar_%1"_s.arg(numero), imagenes::borrar,
                                                         definicion.consejoEliminar);
    // The list is captured by value, because the click arrives long after this call has returned.
    connect(img_BuscarLista.at(lugar), &QToolButton::clicked, this, [this, cual] { img_Buscar_Click(cual); });
    connect(img_BorrarLista.at(lugar), &QToolButton::clicked, this, [this, cual] { img_Borrar_Click(cual); });

    auto* rejilla = new QGridLayout(pestana);
    // The view spans three grid rows beside the two images. The third row takes the spare height,
    // which keeps the images together at the top when the window grows.
    rejilla->addWidget(personas.vista, 0, 0, 3, 1);
    rejilla->addWidget(img_BuscarLista.at(lugar), 0, 1);
    rejilla->addWidget(img_BorrarLista.at(lugar), 1, 1);
    rejilla->setRowStretch(2, 1);
    return pestana;
}

void frmDatosImpreso_ComunicadoDireccionCoordinador::construirPie(QWidget* padre)
{
    pieImpreso()->crear(padre, 50, 30);
    auto* pie = new QHBoxLayout;
    pie->addWidget(etiqueta(padre, 1, u"Lugar"_s));
    pie->addWidget(pieImpreso()->txt_Lugar, 1);
    pie->addWidget(etiqueta(padre, 2, u"Fecha"_s));
    pie->addWidget(pieImpreso()->txt_Fecha, 1);
    pie->addWidget(pieImpreso()->crearBotonera(padre));
    // The cast is unchecked: it holds only because construir gave the window a QVBoxLayout before
    // calling this method.
    static_cast<QVBoxLayout*>(layout())->addLayout(pie);
}

frmDatosImpreso_ComunicadoDireccionCoordinador::ListaPersonas&
frmDatosImpreso_ComunicadoDireccionCoordinador::lista(Lista cual)
{
    return m_listas.at(posicion(cual));
}

void frmDatosImpreso_ComunicadoDireccionCoordinador::img_Buscar_Click(Lista cual)
{
    procedimiento::ejecutar(Formulario, u"img_Buscar_Click"_s, [this, cual] {
        // The receiver depends on the list alone, so a coordinator reaches the same handler
        // whichever kind the dialog opens.
        const seleccion::Receptor& receptor = m_receptores.at(posicion(cual));
        switch (cual) {
        case Lista::DirectorObra:
            // The first two lists accept a single kind, so their pick list opens at once; the
            // coordinators go through the dialog that asks for the kind first.
            frmBuscarSeleccionar::abrir(this,
                                        {TipoLista::Arquitectos, u"Buscar arquitecto"_s,
                                         OrigenSeleccion::ImpresoComunicadoDirectorObra, 0, receptor});
            break;
        case Lista::DirectorEjecucion:
            frmBuscarSeleccionar::abrir(this,
                                        {TipoLista::Aparejadores, u"Buscar arquitecto técnico"_s,
                                         OrigenSeleccion::ImpresoComunicadoDirectorEjecucion, 0, receptor});
            break;
        case Lista::CoordinadorSS:
            // A pick list left open from an earlier choice is discarded; the dialog opens the new one.
            procedimiento::cerrarVentana(frmBuscarSeleccionar::abierta(this));
            frmSeleccionarTipoCoordinador::mostrar(this, receptor);
            break;
        }
    });
}

// Takes a pick list's choice into one list. The duplicate test comes before either append, so a
// refusal leaves both people and rows as they were. It looks at this list only: someone who is
// already a works director can still be added as a coordinator.
seleccion::Respuesta frmDatosImpreso_ComunicadoDireccionCoordinador::personaElegida(Lista cual,
                                                                                    const seleccion::Persona& persona)
{
    ListaPersonas& destino = lista(cual);
    // The kind's letters are filled in only for the list with a type column; in the other two they
    // stay empty.
    const PersonaComunicado nueva {persona.referencia, persona.nombre,
                                   destino.definicion->conTipo ? persona::siglas(persona.referencia.tipo) : QString()};
    FilaLista fila = filaDe(destino, nueva);
    // The list's rows are keyed by the person's code in OTROS, which architects and technical
    // architects share: one code, one person.
    if (destino.modelo->contiene(persona.codigo())) {
        procedimiento::aviso(yaIncluido(cual, persona.referencia.tipo));
        return seleccion::Respuesta::Rechazada;
    }
    // Both appends go to the end, which keeps person n at row n. Doing only one of them would make
    // a later removal take out the wrong person.
    destino.personas.append(nueva);
    destino.modelo->agregarFila(std::move(fila));
    return seleccion::Respuesta::Aceptada;
}

// Removes the current person after a confirmation. An empty list is answered with a message, while
// a list with people but no current row is left alone without one.
void frmDatosImpreso_ComunicadoDireccionCoordinador::img_Borrar_Click(Lista cual)
{
    procedimiento::ejecutar(Formulario, u"img_Borrar_Click"_s, [this, cual] {
        ListaPersonas& personas = lista(cual);
        if (personas.modelo->numeroFilas() == 0) {
            procedimiento::aviso(personas.definicion->vacia, this);
            return;
        }
        // The current row is the one removed; with none there is nothing to remove.
        const QModelIndex actual = personas.vista->currentIndex();
        if (!actual.isValid())
            return;
        // The row number is taken before the question and then serves for the text, the person and
        // the model row alike.
        const int fila = actual.row();
        if (!procedimiento::pregunta(personas.definicion->pregunta + personas.modelo->fila(fila).texto(Nombre) + u"?"_s,
                                     this))
            return;
        // The range test keeps removeAt within the people even if the model should hold more rows
        // than there are people.
        if (fila < personas.personas.size())
            personas.personas.removeAt(fila);
        personas.modelo->quitarFila(fila);
        // Its neighbour becomes current, so that the next removal needs no new choice.
        const int quedan = personas.modelo->numeroFilas();
        if (quedan > 0) {
            // The same row number now belongs to the following person, except after removing the
            // last. With three rows, removing row 0 gives min(0, 1) = 0, and removing row 2 gives
            // min(2, 1) = 1, the new last row.
            personas.vista->setCurrentIndex(personas.modelo->index(std::min(fila, quedan - 1), Nombre));
        }
    });
}

// Makes the model row for a person, with the code both as the row's key, which the duplicate test
// relies on, and as its first value. The values follow ColumnaPersona, so the letters are appended
// only where the model has a type column.
FilaLista frmDatosImpreso_ComunicadoDireccionCoordinador::filaDe(const ListaPersonas& lista,
                                                                 const PersonaComunicado& persona)
{
    FilaLista fila {persona.referencia.codigo, {qint64(persona.referencia.codigo), persona.nombre}};
    if (lista.definicion->conTipo)
        fila.valores.append(persona.siglas);
    return fila;
}

// Replaces a list's whole content, people and rows together. No duplicate test is made here,
// unlike in personaElegida: the people are shown as they were given.
void frmDatosImpreso_ComunicadoDireccionCoordinador::mostrarPersonas(ListaPersonas& lista,
                                                                     const QList<PersonaComunicado>& personas)
{
    lista.personas = personas;
    std::vector<FilaLista> filas;
    for (const PersonaComunicado& persona : personas)
        filas.push_back(filaDe(lista, persona));
    // The old rows go first, as otherwise the new ones would follow them and row numbers would no
    // longer match the people.
    lista.modelo->vaciar();
    lista.modelo->agregarFilas(std::move(filas));
}

// Copies the people and not the model rows, so the record keeps the full reference of each person,
// of which a row shows only the code and, for coordinators, the letters.
void frmDatosImpreso_ComunicadoDireccionCoordinador::completarRegistro(ImpresoComunicado& impreso) const
{
    impreso.directoresObra = m_listas.at(posicion(Lista::DirectorObra)).personas;
    impreso.directoresEjecucion = m_listas.at(posicion(Lista::DirectorEjecucion)).personas;
    impreso.coordinadores = m_listas.at(posicion(Lista::CoordinadorSS)).personas;
}

// The reverse of completarRegistro: each list of the record returns to the tab it was taken from,
// so a list added to one method must be added to the other.
void frmDatosImpreso_ComunicadoDireccionCoordinador::mostrarPropios(const ImpresoComunicado& leido)
{
    mostrarPersonas(lista(Lista::DirectorObra), leido.directoresObra);
    mostrarPersonas(lista(Lista::DirectorEjecucion), leido.directoresEjecucion);
    mostrarPersonas(lista(Lista::CoordinadorSS), leido.coordinadores);
}

// The footer is checked only when the project passes, so a single call does not go through both
// checks if the first fails.
bool frmDatosImpreso_ComunicadoDireccionCoordinador::comprobarDatos()
{
    // The lists may be empty; the footer date is free text.
    return comprobarProyecto() && comprobarPie();
}

// Passes on the form's record over the caller's connection, with the same avisos() that the
// reading in the constructor receives.
void frmDatosImpreso_ComunicadoDireccionCoordinador::guardarDatosTemporal(platform::db::Connection& conexion)
{
    datosComunicado::guardarImpresion(conexion, registro(), avisos());
}
