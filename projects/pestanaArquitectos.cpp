/*
 * Keeps the architects and authors of one project while its window is open, from loading or
 * proposing them to handing them over for the save. The rows live in the ModeloArquitectos, the
 * author codes in m_autores and their joined names in m_nombresAutores; the buttons, the pick
 * lists and the loaders change these, and escribir and citados read them back. establecerSesion
 * has to come before the options dialog or confirmarArquitectos, since both reach the database
 * through sesion(). comprobarReparto and confirmarArquitectos judge the rows without changing
 * them, and answer false when the list still needs work.
 */
#include "projects/pestanaArquitectos.h"

#include "base/cajasTexto.h"
#include "base/formatoNumeros.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "lists/frmBuscarSeleccionar.h"
#include "people/existenciaRegistros.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogservice.h"
#include "projects/controlesProyecto.h"
#include "projects/frmOpcionesArquitecto.h"
#include "projects/modeloArquitectos.h"
#include "resources/imagenes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using controlesProyecto::clave;

namespace {

// Passed to procedimiento::ejecutar with a procedure name, so that each handler runs under the
// pair of form and procedure.
const QString Formulario = QStringLiteral("frmProyecto");

} // namespace

PestanaArquitectos::PestanaArquitectos(QWidget* parent)
    : QWidget(parent)
    , m_arquitectos(new ModeloArquitectos(this))
{
    // Needs the model from the initializer list: the layout asks it for its columns and binds its
    // rows.
    construir();
}

// The model and the widgets are children of the tab, so Qt deletes them with it. The session is
// borrowed and stays with its owner.
PestanaArquitectos::~PestanaArquitectos() = default;

// ---- layout ----

void PestanaArquitectos::construir()
{
    auto* capas = new QVBoxLayout(this);

    auto* fra_4 = new QFrame(this);
    fra_4->setObjectName(QStringLiteral("fra_4"));
    // One width for each model column, in column order, so a column added to the model gets its
    // width here without further change.
    QList<int> anchos;
    for (int i = 0; i < m_arquitectos->columnCount(); ++i)
        anchos.append(ModeloArquitectos::anchoTwips(i));
    lvw_Arquitectos = controlesProyecto::vistaLista(fra_4, QStringLiteral("lvw_Arquitectos"), m_arquitectos, anchos);
    lvw_Arquitectos->setToolTip(QStringLiteral("Haga doble clic para acceder a las propiedades del arquitecto"));
    // The list takes what height the tab has, at least its heading and five rows: at its default
    // height the window would not fit a laptop's screen, and a project seldom has more architects.
    lvw_Arquitectos->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    // Five rows of the font's height plus 4 pixels each, the heading, and the frame counted at top
    // and bottom. With a font 16 pixels high the rows take 5 * (16 + 4) = 100 pixels.
    lvw_Arquitectos->setMinimumHeight(lvw_Arquitectos->header()->sizeHint().height()
                                      + 5 * (lvw_Arquitectos->fontMetrics().height() + 4)
                                      + 2 * lvw_Arquitectos->frameWidth());
    auto* buscarArquitecto
        = controlesProyecto::boton(fra_4, QStringLiteral("img_Buscar_0"), QStringLiteral("Añadir arquitecto"));
    auto* borrarArquitecto
        = controlesProyecto::boton(fra_4, QStringLiteral("img_Borrar_0"), QStringLiteral("Eliminar arquitecto"));
    auto* img_Porcentajes = controlesProyecto::boton(
        fra_4, QStringLiteral("img_Porcentajes"),
        QStringLiteral("Repartir proporcionalmente el porcentaje de participación entre todos los arquitectos"));
    img_Porcentajes->setIcon(QIcon(imagenes::reparto));
    auto* herramientas = new QVBoxLayout;
    herramientas->addWidget(buscarArquitecto);
    herramientas->addWidget(borrarArquitecto);
    herramientas->addWidget(img_Porcentajes);
    herramientas->addStretch();
    auto* img_Aviso = new QLabel(fra_4);
    img_Aviso->setObjectName(QStringLiteral("img_Aviso"));
    img_Aviso->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    auto* lbl_Aviso
        = new QLabel(QStringLiteral("Si incluye su sociedad, no olvide marcarla (haciendo doble clic en ella) y "
                                    "seleccionar los arquitectos incluidos en la lista que pertenezcan a ella"),
                     fra_4);
    lbl_Aviso->setObjectName(QStringLiteral("lbl_Aviso"));
    lbl_Aviso->setWordWrap(true);
    lbl_Aviso->setStyleSheet(QStringLiteral("color: #000080;"));
    // The list spans columns 0 and 1, so that below it the warning icon and its text can have a
    // column each; the buttons stand in column 2. Column 1 stretches, which gives the wrapped text
    // the spare width.
    auto* lista = new QGridLayout(fra_4);
    lista->addWidget(lvw_Arquitectos, 0, 0, 1, 2);
    lista->addLayout(herramientas, 0, 2);
    lista->addWidget(img_Aviso, 1, 0);
    lista->addWidget(lbl_Aviso, 1, 1);
    lista->setColumnStretch(1, 1);
    // The stretch of 1 gives this frame the spare height; the authors' frame is added below
    // without one and keeps its own.
    capas->addWidget(fra_4, 1);

    auto* fra_7 = new QFrame(this);
    fra_7->setObjectName(QStringLiteral("fra_7"));
    txt_AutorProyecto = cajasTexto::caja(fra_7, QStringLiteral("txt_AutorProyecto"), 255);
    // The names change through the pick list or the clear button, which set the codes at the same
    // time. Typing here would leave the text and m_autores telling different authors.
    controlesProyecto::soloLectura(txt_AutorProyecto);
    auto* buscarAutores
        = controlesProyecto::boton(fra_7, QStringLiteral("img_Buscar_1"), QStringLiteral("Añadir autor del proyecto"));
    auto* borrarAutores = controlesProyecto::boton(fra_7, QStringLiteral("img_Borrar_1"),
                                                   QStringLiteral("Limpiar datos autor proyecto"));
    auto* autores = new QHBoxLayout(fra_7);
    autores->addWidget(controlesProyecto::titulo(fra_7, 20, QStringLiteral("Autor proyecto")));
    autores->addWidget(txt_AutorProyecto, 1);
    autores->addWidget(buscarAutores);
    autores->addWidget(borrarAutores);
    capas->addWidget(fra_7);

    for (QToolButton* buscar : {buscarArquitecto, buscarAutores})
        buscar->setIcon(QIcon(imagenes::buscar));
    for (QToolButton* borrar : {borrarArquitecto, borrarAutores})
        borrar->setIcon(QIcon(imagenes::borrar));
    // Joins a button to a method run inside procedimiento::ejecutar. The name and the method
    // pointer are captured by value because the click comes long after construir has returned.
    const auto procedimiento = [this](QToolButton* boton, const QString& nombre, void (PestanaArquitectos::*paso)()) {
        connect(boton, &QToolButton::clicked, this, [this, nombre, paso] {
            procedimiento::ejecutar(Formulario, nombre, [this, paso] { (this->*paso)(); });
        });
    };
    // Both search buttons run under the name img_Buscar_Click though they call different methods,
    // and the two delete buttons share img_Borrar_Click in the same way.
    procedimiento(buscarArquitecto, QStringLiteral("img_Buscar_Click"),
                  &PestanaArquitectos::img_BuscarArquitecto_Click);
    procedimiento(buscarAutores, QStringLiteral("img_Buscar_Click"), &PestanaArquitectos::img_BuscarAutores_Click);
    procedimiento(borrarArquitecto, QStringLiteral("img_Borrar_Click"),
                  &PestanaArquitectos::img_BorrarArquitecto_Click);
    procedimiento(borrarAutores, QStringLiteral("img_Borrar_Click"), &PestanaArquitectos::img_BorrarAutores_Click);
    procedimiento(img_Porcentajes, QStringLiteral("img_Porcentajes_Click"), &PestanaArquitectos::img_Porcentajes_Click);
    // The index in the signal is ignored: the handler takes the list's current row, so it can also
    // be called directly, without a click.
    connect(lvw_Arquitectos, &QTreeView::doubleClicked, this, [this] {
        procedimiento::ejecutar(Formulario, QStringLiteral("lvw_Arquitectos_DblClick"),
                                [this] { lvw_Arquitectos_DblClick(); });
    });
    connect(m_arquitectos, &ModeloArquitectos::casillaCambiada, this,
            [this](int fila) { lvw_Arquitectos_ItemCheck(fila); });

    // The rows are compared by mismosArquitectos and the author codes by their own equality. The
    // names are left out of the comparison because a change of authors already shows in the codes.
    m_vinculos.propio(m_arquitectos->filas(), mismosArquitectos);
    m_vinculos.propio(m_autores);
    m_vinculos.texto(txt_AutorProyecto, m_nombresAutores, Comparacion::NoComparado);
}

// ---- loading ----

void PestanaArquitectos::agregarArquitecto(const datosProyectos::Persona& arquitecto, const QString& numCol,
                                           const datosProyectos::Participacion& porcentaje, bool esAutor, bool marcada,
                                           bool propia, std::optional<datosProyectos::ArquitectoProyecto> guardado)
{
    // The architect's code is the key of the list. A second row with the same code would make
    // escribir write two links for one architect, so a repeat stops the load with an error.
    if (m_arquitectos->contiene(arquitecto.codigo))
        throw platform::Error(
            platform::errors::DatabaseCommand,
            QStringLiteral("La clave '%1' ya se encuentra en la lista.").arg(clave(arquitecto.codigo)));
    // The last value is filled for a stored architect whose record could not be read.
    // img_BorrarArquitecto_Click and confirmarArquitectos later tell such rows apart by it.
    m_arquitectos->agregar({{TipoPersona::Arquitecto, arquitecto.codigo},
                            arquitecto.nombre,
                            numCol,
                            porcentaje,
                            esAutor,
                            marcada,
                            propia,
                            std::move(guardado)});
}

void PestanaArquitectos::mostrarConfigurados(const datosProyectos::ArquitectosConfigurados& configurados)
{
    // The company goes in first, marked as the own company and left unticked, since it cannot
    // belong to itself; the architects after it are ticked and not marked.
    if (configurados.sociedad) {
        const datosProyectos::Persona& sociedad = *configurados.sociedad;
        agregarArquitecto(sociedad, sociedad.numColegiado, {}, false, false, true);
    }
    for (const datosProyectos::Persona& arquitecto : configurados.arquitectos)
        agregarArquitecto(arquitecto, arquitecto.numColegiado, {}, false, true, false);
    // Has to wait until the rows are all in, because they are added without a share and the split
    // depends on the whole list.
    m_arquitectos->calcularPorcentajesParticipacion();
}

Sesion& PestanaArquitectos::sesion() const
{
    // Only a window whose load never began lacks it; such a window is given up before anyone can
    // click in it, so this is a programming error: the procedure that asked fails, logged and said.
    if (!m_sesion)
        throw platform::Error(platform::errors::ObjectClosed,
                              QStringLiteral("La pestaña de arquitectos no se ha abierto sobre la base de datos."));
    return *m_sesion;
}

// Adds to what the tab holds without emptying it first, so it expects a tab with no rows or
// authors. On a second call, an architect already listed would be refused as a repeated key.
QStringList PestanaArquitectos::cargar(platform::db::Connection& conexion, qint32 proyecto)
{
    // The flag speaks of the project being loaded, so a removal made before must not colour its
    // messages.
    m_ausenteQuitado = false;
    QStringList ausentes;
    for (const auto& enlace : datosProyectos::arquitectos(conexion, proyecto)) {
        // The name comes from the architect's present record, but the registration number, share
        // and marks come from the link, as they were stored with the project.
        if (const auto arquitecto = datosProyectos::leerArquitecto(conexion, enlace.codigo)) {
            agregarArquitecto(*arquitecto, enlace.numCol, enlace.porcentaje, enlace.esAutor, enlace.perteneceSociedad,
                              enlace.esPropiaSociedad);
            continue;
        }
        // The link outlived a readable architect. The row gets a marker in place of the name,
        // worded by the state of the record, and keeps the code so that the link is not lost.
        const RegistroNombrado registro {RegistroNombrado::Tipo::Arquitecto, enlace.codigo};
        datosProyectos::Persona ausente;
        ausente.codigo = enlace.codigo;
        ausente.nombre = registrosNombrados::ausente(registro, existenciaRegistros::estado(conexion, registro), {});
        ausentes.append(QStringLiteral("uno de los arquitectos asociado al proyecto: ") + ausente.nombre);
        // Passing the link itself as the last argument is what marks the row as kept from storage.
        agregarArquitecto(ausente, enlace.numCol, enlace.porcentaje, enlace.esAutor, enlace.perteneceSociedad,
                          enlace.esPropiaSociedad, enlace);
    }

    QStringList nombresAutores;
    for (const qint32 codigo : datosProyectos::autores(conexion, proyecto)) {
        // The code is kept before the record is read, so an author who cannot be loaded is still
        // written back by escribir. Codes and names also stay in the same order.
        m_autores.append(codigo);
        if (const auto autor = datosProyectos::leerArquitecto(conexion, codigo)) {
            nombresAutores.append(autor->nombre);
            continue;
        }
        const RegistroNombrado registro {RegistroNombrado::Tipo::Arquitecto, codigo};
        nombresAutores.append(
            registrosNombrados::ausente(registro, existenciaRegistros::estado(conexion, registro), {}));
        // The last name is the marker appended just above.
        ausentes.append(QStringLiteral("uno de los arquitectos autores del proyecto: ") + nombresAutores.last());
    }
    // Two authors A and B give "A, B". Without authors the text is empty, which
    // seleccionarArquitectosAutores takes as none chosen yet.
    m_nombresAutores = nombresAutores.join(QStringLiteral(", "));
    return ausentes;
}

// ---- the pickers ----

void PestanaArquitectos::img_BuscarArquitecto_Click()
{
    // The choice comes back through arquitectoElegido, which answers whether it took the
    // architect.
    controlesProyecto::abrirSeleccion(this, TipoLista::Arquitectos, OrigenSeleccion::ProyectoArquitecto,
                                      QStringLiteral("Buscar arquitecto"),
                                      seleccion::Receptor::de(this, &PestanaArquitectos::arquitectoElegido));
}

void PestanaArquitectos::img_BuscarAutores_Click()
{
    controlesProyecto::abrirSeleccion(this, TipoLista::ArquitectosAutores, OrigenSeleccion::ProyectoAutor,
                                      QStringLiteral("Seleccionar arquitectos autores del proyecto"),
                                      seleccion::Receptor::de(this, &PestanaArquitectos::autoresElegidos));
    // Has to follow the opening of the pick list, because it sets the ticks in that list.
    seleccionarArquitectosAutores();
}

seleccion::Respuesta PestanaArquitectos::arquitectoElegido(const seleccion::Persona& arquitecto)
{
    // Checked here, before the model is touched, so that a repeat gets a plain notice and a
    // refusal instead of the error agregarArquitecto raises.
    if (m_arquitectos->contiene(arquitecto.codigo())) {
        procedimiento::aviso(QStringLiteral(
            "El arquitecto seleccionado ya se encuentra incluido en la lista de arquitectos del proyecto"));
        return seleccion::Respuesta::Rechazada;
    }
    // Name, registration number, the share the user fills in, not an author.
    m_arquitectos->agregar({arquitecto.referencia, arquitecto.nombre, arquitecto.numero(), {}, false, false, false});
    // The new row has no share yet. It adds nothing to the sum in comprobarReparto, and
    // confirmarArquitectos asks about it if it is still empty then.
    return seleccion::Respuesta::Aceptada;
}

void PestanaArquitectos::autoresElegidos(const QList<seleccion::Persona>& autores)
{
    // The choice replaces the former authors instead of adding to them, so an empty choice leaves
    // the project without authors.
    m_autores.clear();
    QStringList nombres;
    for (const seleccion::Persona& autor : autores) {
        nombres.append(autor.nombre);
        m_autores.append(autor.codigo());
    }
    // Names and codes were filled in one pass, so the text follows the order of m_autores.
    txt_AutorProyecto->setText(nombres.join(QStringLiteral(", ")));
    // The author column follows the new author set exactly: an architect no longer ticked stops
    // being an author.
    m_arquitectos->establecerAutores(m_autores);
}

void PestanaArquitectos::seleccionarArquitectosAutores()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("seleccionarArquitectosAutores"), [this] {
        // Without authors yet, the project's architects are proposed.
        QList<qint32> codigos;
        // The test is on the names shown, with spaces removed, so a text of blanks counts as no
        // authors. With three architects listed and no names, those three codes are ticked;
        // otherwise the codes in m_autores are.
        if (QString(m_nombresAutores).remove(QLatin1Char(' ')).isEmpty()) {
            for (const ArquitectoLista& a : m_arquitectos->filas())
                codigos.append(a.codigo());
        } else {
            codigos = m_autores;
        }
        controlesProyecto::marcarEnSeleccion(this, codigos);
    });
}

bool PestanaArquitectos::preguntar(const QString& texto, bool noPorDefecto)
{
    // An answer other than Yes counts as no. noPorDefecto puts the default on No, for questions
    // where going on should be a deliberate choice.
    return platform::ui::message(texto, platform::ui::Buttons::YesNo, platform::ui::Icon::Question,
                                 QStringLiteral("Pregunta"),
                                 noPorDefecto ? platform::ui::Button::No : platform::ui::Button::None, this)
        == platform::ui::Button::Yes;
}

void PestanaArquitectos::img_BorrarArquitecto_Click()
{
    if (m_arquitectos->numeroFilas() == 0) {
        procedimiento::aviso(QStringLiteral("La lista de arquitectos está vacía"), this);
        return;
    }
    // The list can have rows and still no current one; then there is nothing to delete and no
    // question is asked.
    const QModelIndex actual = lvw_Arquitectos->currentIndex();
    if (!actual.isValid())
        return;
    const int fila = actual.row();
    if (!preguntar(QStringLiteral("¿Realmente desea eliminar el arquitecto ") + m_arquitectos->fila(fila).nombre
                   + QStringLiteral("?")))
        return;
    // Read before the row is removed, since the mark goes with it. The flag then stays set until
    // the next load, and comprobarReparto uses it to explain a sum that falls short.
    if (m_arquitectos->fila(fila).guardado)
        m_ausenteQuitado = true;
    m_arquitectos->quitar(fila);
}

void PestanaArquitectos::img_BorrarAutores_Click()
{
    // The text, the codes and the author column hold the same fact, so the three are emptied
    // together.
    txt_AutorProyecto->clear();
    m_autores.clear();
    m_arquitectos->establecerAutores({});
}

// ---- the list ----

void PestanaArquitectos::img_Porcentajes_Click()
{
    m_arquitectos->calcularPorcentajesParticipacion();
}

void PestanaArquitectos::lvw_Arquitectos_ItemCheck(int fila)
{
    // The row number comes from a signal, so it is checked before the model is read with it.
    if (fila < 0 || fila >= m_arquitectos->numeroFilas())
        return;
    const ArquitectoLista& arquitecto = m_arquitectos->fila(fila);
    if (arquitecto.esPropiaSociedad && arquitecto.perteneceSociedad) {
        procedimiento::aviso(
            QStringLiteral("No se puede incluir a la propia sociedad como arquitecto perteneciente a ella misma"),
            this);
        // Should the model signal this change too, the second pass finds the tick gone and stops
        // at the condition above.
        m_arquitectos->marcar(fila, false);
    }
}

void PestanaArquitectos::lvw_Arquitectos_DblClick()
{
    if (m_arquitectos->numeroFilas() == 0) {
        procedimiento::informacion(QStringLiteral("No hay arquitectos en la lista"), this);
        return;
    }
    const QModelIndex actual = lvw_Arquitectos->currentIndex();
    if (!actual.isValid()) {
        procedimiento::aviso(
            QStringLiteral("Por favor, seleccione un arquitecto para modificar su porcentaje de participación"), this);
        return;
    }
    const int fila = actual.row();
    // A copy, not a reference, so that the values given to the dialog do not depend on the model
    // while it is open.
    const ArquitectoLista arquitecto = m_arquitectos->fila(fila);
    // This is a row number, negative when no row is the own company. The dialog is told whether
    // another row holds that mark: with the company in row 0, editing row 2 gives true and editing
    // row 0 gives false.
    const int sociedad = m_arquitectos->propiaSociedad();
    const std::optional<OpcionesArquitecto> opciones
        = frmOpcionesArquitecto::editar(sesion(), {arquitecto.esPropiaSociedad, arquitecto.porcentaje},
                                        arquitecto.codigo(), sociedad >= 0 && sociedad != fila, this);
    // Without an answer the row stays as it was, and the split is not offered either.
    if (!opciones)
        return;
    // The company is marked without passing a share; an ordinary architect receives the one from
    // the dialog.
    if (opciones->propiaSociedad)
        m_arquitectos->establecerPropiaSociedad(fila);
    else
        m_arquitectos->establecerOrdinario(fila, opciones->porcentaje);
    ofrecerReparto();
}

void PestanaArquitectos::ofrecerReparto()
{
    for (const ArquitectoLista& a : m_arquitectos->filas()) {
        // The company's row is passed over, so its lack of a share raises no question.
        if (a.esPropiaSociedad || !a.porcentaje.vacia())
            continue;
        if (preguntar(QStringLiteral("Se han hallado en la lista de arquitectos asociados al proyecto arquitectos sin "
                                     "porcentaje de participación.\r\n¿Desea que el programa reparta "
                                     "proporcionalmente el porcentaje de participación entre todos los arquitectos "
                                     "presentes en dicha lista?")))
            m_arquitectos->calcularPorcentajesParticipacion();
        // Leaves after the first row without a share, whatever the answer, so two such rows still
        // bring one question.
        return;
    }
}

// ---- validation and save ----

bool PestanaArquitectos::comprobarReparto()
{
    // Shares are added in hundredths, as whole numbers, so that shares that make 100 are never
    // refused for a rounding of their binary values.
    qint64 centesimas = 0;
    // Tells a list with no shares at all from one whose shares add up to zero, because the message
    // quotes a sum only when there is one.
    bool alguna = false;
    for (const ArquitectoLista& a : m_arquitectos->filas()) {
        if (a.porcentaje.vacia())
            continue;
        // The share is not empty but has no value in hundredths, so it cannot be added, and the
        // check stops with an error instead of counting it as zero.
        if (!a.porcentaje.centesimas)
            throw platform::Error(platform::errors::TypeMismatch, QStringLiteral("No coinciden los tipos"));
        centesimas += *a.porcentaje.centesimas;
        alguna = true;
    }
    // 10000 hundredths are 100 per cent. Shares of 33.33, 33.33 and 33.34 give 3333 + 3333 + 3334
    // = 10000 and pass; three of 33.33 give 9999, and the message quotes 99.99. An empty list
    // passes.
    if (m_arquitectos->numeroFilas() > 0 && (!alguna || centesimas != 10000)) {
        QString mensaje = alguna ? QStringLiteral("La suma de los porcentajes de participación ha de ser 100.\r\n"
                                                  "Los porcentajes proporcionados suman: ")
                + formatoNumeros::texto(double(centesimas) / 100.0)
                                 : QStringLiteral("La suma de los porcentajes de participación ha de ser 100");
        if (m_ausenteQuitado)
            mensaje += QStringLiteral("\r\nLos porcentajes mostrados no llegan a 100 porque falta la parte de un "
                                      "arquitecto guardado con el proyecto que ya no existe: repártala entre los "
                                      "demás.");
        procedimiento::aviso(mensaje, this);
        return false;
    }
    return true;
}

bool PestanaArquitectos::confirmarArquitectos()
{
    // Row of the own company, negative if none. The questions below differ in what sends the user
    // back to the list: Yes in the first three, No in the last.
    const int sociedad = m_arquitectos->propiaSociedad();
    for (const ArquitectoLista& a : m_arquitectos->filas()) {
        // A row kept as stored asks nothing: the user did not bring it in.
        if (!a.esPropiaSociedad && a.porcentaje.vacia() && !a.guardado) {
            if (preguntar(QStringLiteral("Se han hallado en la lista de arquitectos asociados al proyecto arquitectos "
                                         "sin porcentaje de participación.\r\n¿Desea incluir ahora el porcentaje de "
                                         "participación a estos arquitectos?"))) {
                lvw_Arquitectos->setFocus();
                return false;
            }
            // One question covers the rows without a share, so the search ends at the first.
            break;
        }
    }

    // The ticked rows are the members of the company. Their codes go to the database in one call,
    // which brings back both the configured company and which of these codes do not belong to it.
    const QList<ArquitectoLista> marcadas = m_arquitectos->miembros();
    QList<qint32> codigosMarcados;
    for (const ArquitectoLista& a : marcadas)
        codigosMarcados.append(a.codigo());
    const datosProyectos::SociedadConfigurada configurada
        = sesion().conConexion([&codigosMarcados](platform::db::Connection& conexion) {
              return datosProyectos::leerSociedadConfigurada(conexion, codigosMarcados);
          });
    if (configurada.codigo) {
        // The configured company may be missing from the list, which gives a negative row, or be
        // marked already; neither case needs the question.
        const int fila = m_arquitectos->posicion(*configurada.codigo);
        if (fila >= 0 && !m_arquitectos->fila(fila).esPropiaSociedad
            && preguntar(QStringLiteral("Ha incluido su sociedad pero no la marcado como tal en la lista de "
                                        "arquitectos.\r\n¿Desea marcar ahora su sociedad en la lista?"))) {
            lvw_Arquitectos->setFocus();
            return false;
        }
    }

    // The remaining questions are about who belongs to the company, so they have no sense without
    // one in the list.
    if (sociedad < 0)
        return true;
    // If the user chooses to go on without members, the loop below has no rows and the answer is
    // true.
    if (marcadas.isEmpty()
        && preguntar(QStringLiteral("Ha incluido su sociedad pero no ha seleccionado/incluido ningún arquitecto "
                                    "perteneciente a ella.\r\n¿Desea marcar/incluir ahora los arquitectos "
                                    "pertenecientes a su sociedad?"))) {
        lvw_Arquitectos->setFocus();
        return false;
    }
    for (const ArquitectoLista& a : marcadas) {
        // Asks about ticked architects that the configuration does not place in the company. A row
        // kept from storage is passed over, as in the question about shares.
        if (!configurada.ajenos.contains(a.codigo()) || a.guardado)
            continue;
        // Here Yes means go on, and No is the default button, so a hasty Enter goes back to the
        // list.
        if (!preguntar(QStringLiteral("Según los datos obtenidos de la Configuración, el arquitecto ") + a.nombre
                           + QStringLiteral(" no pertenece a la sociedad seleccionada.\r\n¿Desea continuar de "
                                            "todas maneras continuar con la operación?"),
                       true)) {
            lvw_Arquitectos->setFocus();
            return false;
        }
    }
    return true;
}

void PestanaArquitectos::escribir(datosProyectos::Proyecto& proyecto, datosProyectos::Enlaces& enlaces) const
{
    for (const ArquitectoLista& a : m_arquitectos->filas()) {
        // Links are appended to what the caller passes, while the authors below replace what was
        // there. The company's code is written when a row has the mark; otherwise the project's
        // value stays as it came.
        enlaces.arquitectos.append(a.enlace());
        if (a.esPropiaSociedad)
            proyecto.codigoPropiaSociedad = a.codigo();
    }
    enlaces.autores = m_autores;
}

QList<RegistroCitado> PestanaArquitectos::citados() const
{
    using Tipo = RegistroNombrado::Tipo;
    QList<RegistroCitado> lista;
    for (const ArquitectoLista& a : m_arquitectos->filas())
        lista.append({{Tipo::Arquitecto, a.codigo()},
                      a.nombre,
                      a.esPropiaSociedad ? RegistroCitado::Papel::Sociedad : RegistroCitado::Papel::SuTipo});
    // Taken by value so that it can be moved into the result. With architects 4 and 7 and authors
    // 7 and 9, the list names 4, 7 and 9.
    for (RegistroCitado autor : registrosNombrados::citados(Tipo::Arquitecto, m_autores, m_nombresAutores)) {
        // An author in the architects list is named already.
        if (!m_arquitectos->contiene(autor.registro.codigo))
            lista.append(std::move(autor));
    }
    return lista;
}
