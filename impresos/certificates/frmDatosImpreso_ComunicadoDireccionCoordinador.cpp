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

// What refuses a person already in list indice (1 to 3).
QString yaIncluido(int indice, TipoPersona tipo)
{
    switch (indice) {
    case 1:
        return u"El arquitecto seleccionado ya se encuentra incluido en la lista de directores de Obra del impreso"_s;
    case 2:
        return u"El arquitecto técnico seleccionado ya se encuentra incluido en la lista de directores de ejecución "
               "de la Obra del impreso"_s;
    default:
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
    return std::equal(unas.cbegin(), unas.cend(), otras.cbegin(), otras.cend(),
                      [](const PersonaComunicado& una, const PersonaComunicado& otra) {
                          return una.referencia == otra.referencia && mismoTexto(una.nombre, otra.nombre)
                              && mismoTexto(una.siglas, otra.siglas);
                      });
}

} // namespace

frmDatosImpreso_ComunicadoDireccionCoordinador::frmDatosImpreso_ComunicadoDireccionCoordinador(QWidget* parent)
    : FormularioImpreso(Descripcion::de(u"CDC"_s),
                        {[this](platform::db::Connection& conexion, qint32 clave) {
                             return datosComunicado::leer(conexion, clave, avisos());
                         },
                         &datosComunicado::guardarHistorico},
                        parent)
{
    for (int indice = 1; indice <= int(m_receptores.size()); ++indice) {
        m_receptores.at(std::size_t(indice - 1))
            = seleccion::Receptor::con<seleccion::Persona>(this, [this, indice](const seleccion::Persona& persona) {
                  return personaElegida(indice, persona);
              }).sinAltas();
    }
    construir();
}

frmDatosImpreso_ComunicadoDireccionCoordinador::~frmDatosImpreso_ComunicadoDireccionCoordinador() = default;

const std::array<frmDatosImpreso_ComunicadoDireccionCoordinador::DefinicionLista, 3>&
frmDatosImpreso_ComunicadoDireccionCoordinador::definiciones()
{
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

void frmDatosImpreso_ComunicadoDireccionCoordinador::construir()
{
    disposicion::letraFormulario(this);
    resize(560, 380);
    auto* disposicion = new QVBoxLayout(this);

    fra_Proyecto = controlesImpreso::marco(this, u"fra_Proyecto"_s);
    crearBandaProyecto(fra_Proyecto, OrigenSeleccion::ImpresoComunicadoProyecto);
    // The band's buttons are element 0 of the window's pick and clear buttons (1 to 3: the lists).
    img_Buscar->setObjectName(u"img_Buscar_0"_s);
    img_Borrar->setObjectName(u"img_Borrar_0"_s);
    controlesImpreso::colocarBandaProyecto(fra_Proyecto, txt_Proyecto, img_Buscar, img_Borrar);
    disposicion->addWidget(fra_Proyecto);

    mst_1 = procedimiento::nuevo<QTabWidget>(this, u"mst_1"_s);
    for (int indice = 1; indice <= int(m_listas.size()); ++indice) {
        const DefinicionLista& definicion = definiciones().at(std::size_t(indice - 1));
        mst_1->addTab(construirPestana(indice, definicion), definicion.pestana);
    }
    disposicion->addWidget(mst_1, 1);
    lvw_DirectorObra = m_listas[0].vista;
    lvw_DirectorEjecucion = m_listas[1].vista;
    lvw_CoordinadorSS = m_listas[2].vista;

    construirPie(this);
    setTabOrder(txt_Lugar, txt_Fecha);
    txt_Lugar->setFocus();
    vincularPie();
    for (const ListaPersonas& personas : m_listas)
        vinculos().propio(personas.personas, mismasPersonas);
    terminarConstruccion();
}

QWidget* frmDatosImpreso_ComunicadoDireccionCoordinador::construirPestana(int indice, const DefinicionLista& definicion)
{
    auto* pestana = new QWidget(this);
    ListaPersonas& personas = lista(indice);
    personas.definicion = &definicion;
    personas.modelo = new ModeloLista(this);
    QList<Columna> columnas {{definicion.columnaCodigo, 0}, {u"Nombre"_s, 4000}};
    if (definicion.conTipo)
        columnas.append({u"TipoPersona"_s, 0});
    personas.modelo->establecerColumnas(columnas);

    personas.vista = procedimiento::nuevo<QTreeView>(pestana, definicion.nombre);
    personas.vista->setModel(personas.modelo);
    personas.vista->setRootIsDecorated(false);
    personas.vista->setUniformRowHeights(true);
    personas.vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    personas.vista->setSelectionMode(QAbstractItemView::SingleSelection);
    personas.vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    personas.vista->header()->setSectionResizeMode(Nombre, QHeaderView::Stretch);
    // The code and the type are read by the program, never shown.
    personas.vista->setColumnHidden(Codigo, true);
    if (definicion.conTipo)
        personas.vista->setColumnHidden(Tipo, true);

    const std::size_t posicion = std::size_t(indice - 1);
    img_BuscarLista.at(posicion)
        = controlesImpreso::imagen(pestana, u"img_Buscar_%1"_s.arg(indice), imagenes::buscar, definicion.consejoAnadir);
    img_BorrarLista.at(posicion) = controlesImpreso::imagen(pestana, u"img_Borrar_%1"_s.arg(indice), imagenes::borrar,
                                                            definicion.consejoEliminar);
    connect(img_BuscarLista.at(posicion), &QToolButton::clicked, this, [this, indice] { img_Buscar_Click(indice); });
    connect(img_BorrarLista.at(posicion), &QToolButton::clicked, this, [this, indice] { img_Borrar_Click(indice); });

    auto* rejilla = new QGridLayout(pestana);
    rejilla->addWidget(personas.vista, 0, 0, 3, 1);
    rejilla->addWidget(img_BuscarLista.at(posicion), 0, 1);
    rejilla->addWidget(img_BorrarLista.at(posicion), 1, 1);
    rejilla->setRowStretch(2, 1);
    return pestana;
}

void frmDatosImpreso_ComunicadoDireccionCoordinador::construirPie(QWidget* padre)
{
    crearPie(padre, 50, 30);
    auto* pie = new QHBoxLayout;
    pie->addWidget(etiqueta(padre, 1, u"Lugar"_s));
    pie->addWidget(txt_Lugar, 1);
    pie->addWidget(etiqueta(padre, 2, u"Fecha"_s));
    pie->addWidget(txt_Fecha, 1);
    pie->addWidget(crearBotoneraImprimir(padre));
    static_cast<QVBoxLayout*>(layout())->addLayout(pie);
}

frmDatosImpreso_ComunicadoDireccionCoordinador::ListaPersonas&
frmDatosImpreso_ComunicadoDireccionCoordinador::lista(int indice)
{
    return m_listas.at(std::size_t(indice - 1));
}

void frmDatosImpreso_ComunicadoDireccionCoordinador::img_Buscar_Click(int indice)
{
    if (indice == 0) {
        img_Buscar_Click();
        return;
    }
    procedimiento::ejecutar(Formulario, u"img_Buscar_Click"_s, [this, indice] {
        switch (indice) {
        case 1:
            frmBuscarSeleccionar::abrir(this,
                                        {TipoLista::Arquitectos, u"Buscar arquitecto"_s,
                                         OrigenSeleccion::ImpresoComunicadoDirectorObra, 0, m_receptores.at(0)});
            break;
        case 2:
            frmBuscarSeleccionar::abrir(this,
                                        {TipoLista::Aparejadores, u"Buscar arquitecto técnico"_s,
                                         OrigenSeleccion::ImpresoComunicadoDirectorEjecucion, 0, m_receptores.at(1)});
            break;
        case 3:
            // A pick list left open from an earlier choice is discarded; the dialog opens the new one.
            procedimiento::cerrarVentana(frmBuscarSeleccionar::abierta(this));
            frmSeleccionarTipoCoordinador::mostrar(this, m_receptores.at(2));
            break;
        default:
            break;
        }
    });
}

seleccion::Respuesta frmDatosImpreso_ComunicadoDireccionCoordinador::personaElegida(int indice,
                                                                                    const seleccion::Persona& persona)
{
    ListaPersonas& destino = lista(indice);
    const PersonaComunicado nueva {persona.referencia, persona.nombre,
                                   destino.definicion->conTipo ? persona::siglas(persona.referencia.tipo) : QString()};
    FilaLista fila = filaDe(destino, nueva);
    // The list's rows are keyed by the person's code in OTROS, which architects and technical
    // architects share: one code, one person.
    if (destino.modelo->contiene(persona.codigo())) {
        procedimiento::aviso(yaIncluido(indice, persona.referencia.tipo));
        return seleccion::Respuesta::Rechazada;
    }
    destino.personas.append(nueva);
    destino.modelo->agregarFila(std::move(fila));
    return seleccion::Respuesta::Aceptada;
}

void frmDatosImpreso_ComunicadoDireccionCoordinador::img_Borrar_Click(int indice)
{
    if (indice == 0) {
        img_Borrar_Click();
        return;
    }
    procedimiento::ejecutar(Formulario, u"img_Borrar_Click"_s, [this, indice] {
        ListaPersonas& personas = lista(indice);
        if (personas.modelo->numeroFilas() == 0) {
            procedimiento::aviso(personas.definicion->vacia, this);
            return;
        }
        // The current row is the one removed; with none there is nothing to remove.
        const QModelIndex actual = personas.vista->currentIndex();
        if (!actual.isValid())
            return;
        const int fila = actual.row();
        if (!procedimiento::pregunta(personas.definicion->pregunta + personas.modelo->fila(fila).texto(Nombre) + u"?"_s,
                                     this))
            return;
        if (fila < personas.personas.size())
            personas.personas.removeAt(fila);
        personas.modelo->quitarFila(fila);
        // Its neighbour becomes current, so that the next removal needs no new choice.
        const int quedan = personas.modelo->numeroFilas();
        if (quedan > 0) {
            personas.vista->setCurrentIndex(personas.modelo->index(std::min(fila, quedan - 1), Nombre));
        }
    });
}

FilaLista frmDatosImpreso_ComunicadoDireccionCoordinador::filaDe(const ListaPersonas& lista,
                                                                 const PersonaComunicado& persona)
{
    FilaLista fila {persona.referencia.codigo, {qint64(persona.referencia.codigo), persona.nombre}};
    if (lista.definicion->conTipo)
        fila.valores.append(persona.siglas);
    return fila;
}

void frmDatosImpreso_ComunicadoDireccionCoordinador::mostrarPersonas(ListaPersonas& lista,
                                                                     const QList<PersonaComunicado>& personas)
{
    lista.personas = personas;
    std::vector<FilaLista> filas;
    for (const PersonaComunicado& persona : personas)
        filas.push_back(filaDe(lista, persona));
    lista.modelo->vaciar();
    lista.modelo->agregarFilas(std::move(filas));
}

void frmDatosImpreso_ComunicadoDireccionCoordinador::completarRegistro(ImpresoComunicado& impreso) const
{
    impreso.directoresObra = m_listas.at(0).personas;
    impreso.directoresEjecucion = m_listas.at(1).personas;
    impreso.coordinadores = m_listas.at(2).personas;
}

void frmDatosImpreso_ComunicadoDireccionCoordinador::mostrarPropios(const ImpresoComunicado& leido)
{
    mostrarPersonas(m_listas[0], leido.directoresObra);
    mostrarPersonas(m_listas[1], leido.directoresEjecucion);
    mostrarPersonas(m_listas[2], leido.coordinadores);
}

bool frmDatosImpreso_ComunicadoDireccionCoordinador::comprobarDatos()
{
    // The lists may be empty; the footer date is free text.
    return comprobarProyecto() && comprobarPie();
}

void frmDatosImpreso_ComunicadoDireccionCoordinador::guardarDatosTemporal(platform::db::Connection& conexion)
{
    datosComunicado::guardarImpresion(conexion, registro(), avisos());
}
