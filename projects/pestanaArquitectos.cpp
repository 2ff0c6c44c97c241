#include "projects/pestanaArquitectos.h"

#include "base/cajasTexto.h"
#include "base/formatoNumeros.h"
#include "base/procedimiento.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/modeloLista.h"
#include "platform/core/error.h"
#include "platform/ui/dialogservice.h"
#include "projects/controlesProyecto.h"
#include "projects/frmOpcionesArquitecto.h"
#include "projects/listaArquitectos.h"
#include "resources/imagenes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace listaArquitectos;
using controlesProyecto::clave;

namespace {

const QString Formulario = QStringLiteral("frmProyecto");
const QString Si = QStringLiteral("SI");
const QString No = QStringLiteral("NO");

} // namespace

PestanaArquitectos::PestanaArquitectos(QWidget* parent)
    : QWidget(parent)
    , m_arquitectos(new ModeloLista(this))
    , m_codigosArquitectos(new ModeloLista(this))
{
    construir();
}

PestanaArquitectos::~PestanaArquitectos() = default;

// ---- layout ----

void PestanaArquitectos::construir()
{
    preparar(*m_arquitectos);
    m_codigosArquitectos->establecerColumnas({{QStringLiteral("NumCol"), 1440}});
    auto* capas = new QVBoxLayout(this);

    auto* fra_4 = new QFrame(this);
    fra_4->setObjectName(QStringLiteral("fra_4"));
    lvw_Arquitectos = controlesProyecto::vistaLista(fra_4, QStringLiteral("lvw_Arquitectos"), m_arquitectos);
    lvw_Arquitectos->setToolTip(QStringLiteral("Haga doble clic para acceder a las propiedades del arquitecto"));
    lvw_CodigosArquitectos
        = controlesProyecto::vistaLista(fra_4, QStringLiteral("lvw_CodigosArquitectos"), m_codigosArquitectos);
    lvw_CodigosArquitectos->hide();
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
    auto* lista = new QGridLayout(fra_4);
    lista->addWidget(lvw_Arquitectos, 0, 0, 1, 2);
    lista->addLayout(herramientas, 0, 2);
    lista->addWidget(img_Aviso, 1, 0);
    lista->addWidget(lbl_Aviso, 1, 1);
    lista->setColumnStretch(1, 1);
    capas->addWidget(fra_4, 1);

    auto* fra_7 = new QFrame(this);
    fra_7->setObjectName(QStringLiteral("fra_7"));
    txt_AutorProyecto = cajasTexto::caja(fra_7, QStringLiteral("txt_AutorProyecto"), 255);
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
    const auto procedimiento = [this](QToolButton* boton, const QString& nombre, void (PestanaArquitectos::*paso)()) {
        connect(boton, &QToolButton::clicked, this, [this, nombre, paso] {
            procedimiento::ejecutar(Formulario, nombre, [this, paso] { (this->*paso)(); });
        });
    };
    procedimiento(buscarArquitecto, QStringLiteral("img_Buscar_Click"),
                  &PestanaArquitectos::img_BuscarArquitecto_Click);
    procedimiento(buscarAutores, QStringLiteral("img_Buscar_Click"), &PestanaArquitectos::img_BuscarAutores_Click);
    procedimiento(borrarArquitecto, QStringLiteral("img_Borrar_Click"),
                  &PestanaArquitectos::img_BorrarArquitecto_Click);
    procedimiento(borrarAutores, QStringLiteral("img_Borrar_Click"), &PestanaArquitectos::img_BorrarAutores_Click);
    procedimiento(img_Porcentajes, QStringLiteral("img_Porcentajes_Click"), &PestanaArquitectos::img_Porcentajes_Click);
    connect(lvw_Arquitectos, &QTreeView::doubleClicked, this, [this] {
        procedimiento::ejecutar(Formulario, QStringLiteral("lvw_Arquitectos_DblClick"),
                                [this] { lvw_Arquitectos_DblClick(); });
    });
    connect(m_arquitectos, &ModeloLista::dataChanged, this,
            [this](const QModelIndex& desde, const QModelIndex&, const QList<int>& roles) {
                if (!m_rellenando && roles.contains(Qt::CheckStateRole))
                    lvw_Arquitectos_ItemCheck(desde.row());
            });
}

// ---- loading ----

void PestanaArquitectos::agregarArquitecto(const datosProyectos::Persona& arquitecto, const QString& numCol,
                                           const QString& porcentaje, bool esAutor, bool marcada, bool propia)
{
    const QString k = clave(arquitecto.codigo);
    if (m_arquitectos->contiene(k))
        throw platform::Error(platform::errors::DatabaseCommand,
                              QStringLiteral("La clave '%1' ya se encuentra en la lista.").arg(k));
    FilaLista fila(k, {arquitecto.nombre, numCol, porcentaje, esAutor ? Si : No}, marcada);
    fila.color = propia ? Azul : Negro;
    m_rellenando = true;
    m_arquitectos->agregarFila(std::move(fila));
    m_rellenando = false;
}

void PestanaArquitectos::mostrarConfigurados(const datosProyectos::ArquitectosConfigurados& configurados)
{
    if (configurados.sociedad) {
        const datosProyectos::Persona& sociedad = *configurados.sociedad;
        agregarArquitecto(sociedad, sociedad.numColegiado, QString(), false, false, true);
    }
    for (const datosProyectos::Persona& arquitecto : configurados.arquitectos)
        agregarArquitecto(arquitecto, arquitecto.numColegiado, QString(), false, true, false);
    calcularPorcentajesParticipacion(*m_arquitectos);
}

void PestanaArquitectos::cargar(platform::db::Connection& conexion, qint32 proyecto)
{
    for (const auto& enlace : datosProyectos::arquitectos(conexion, proyecto)) {
        const auto arquitecto = datosProyectos::leerArquitecto(conexion, enlace.codigo);
        if (!arquitecto) {
            procedimiento::aviso(
                QStringLiteral("No se han podido obtener los datos de uno de los arquitectos asociado al proyecto"),
                this);
            continue;
        }
        QString porcentaje;
        if (!enlace.porcentaje.trimmed().isEmpty()) {
            const auto valor
                = formatoNumeros::leer(enlace.porcentaje.trimmed().replace(QLatin1Char('.'), QLatin1Char(',')));
            porcentaje = valor ? formatoPorcentaje(*valor) : enlace.porcentaje;
        }
        agregarArquitecto(*arquitecto, enlace.numCol, porcentaje, enlace.esAutor, enlace.perteneceSociedad,
                          enlace.esPropiaSociedad);
    }

    QStringList nombresAutores;
    for (const QString& codigo : datosProyectos::autores(conexion, proyecto)) {
        const auto autor = datosProyectos::leerArquitecto(conexion, codigo);
        if (!autor) {
            procedimiento::aviso(
                QStringLiteral("No se han podido obtener los datos de uno de los arquitectos autores del proyecto"),
                this);
            continue;
        }
        m_codigosArquitectos->agregarFila({clave(autor->codigo), {autor->codigo}});
        nombresAutores.append(autor->nombre);
    }
    txt_AutorProyecto->setText(nombresAutores.join(QStringLiteral(", ")));
}

QString PestanaArquitectos::estadoComparado() const
{
    QStringList filas;
    for (int i = 0; i < m_arquitectos->numeroFilas(); ++i) {
        const FilaLista& f = m_arquitectos->fila(i);
        filas.append(QStringList {f.clave, f.texto(Nombre), f.texto(NumCol), f.texto(Porcentaje), f.texto(EsAutor),
                                  f.marcada ? QStringLiteral("1") : QStringLiteral("0")}
                         .join(QChar(0x1f)));
    }
    filas.sort();
    return filas.join(QChar(0x1e));
}

// ---- the pickers ----

void PestanaArquitectos::img_BuscarArquitecto_Click()
{
    controlesProyecto::abrirSeleccion(this, QStringLiteral("ARQUITECTOS"), QStringLiteral("FRMPROYECTO_ARQUITECTO"),
                                      QStringLiteral("Buscar arquitecto"),
                                      seleccion::Receptor::de(this, &PestanaArquitectos::arquitectoElegido));
}

void PestanaArquitectos::img_BuscarAutores_Click()
{
    controlesProyecto::abrirSeleccion(this, QStringLiteral("ARQUITECTOS_AUTORES"), QStringLiteral("FRMPROYECTO_AUTOR"),
                                      QStringLiteral("Seleccionar arquitectos autores del proyecto"),
                                      seleccion::Receptor::de(this, &PestanaArquitectos::autoresElegidos));
    seleccionarArquitectosAutores();
}

seleccion::Respuesta PestanaArquitectos::arquitectoElegido(const seleccion::Persona& arquitecto)
{
    const QString codigo = QString::number(arquitecto.codigo());
    if (m_arquitectos->contiene(clave(codigo))) {
        procedimiento::aviso(QStringLiteral(
            "El arquitecto seleccionado ya se encuentra incluido en la lista de arquitectos del proyecto"));
        return seleccion::Respuesta::Rechazada;
    }
    // Name, registration number, the share the user fills in, not an author.
    m_arquitectos->agregarFila({clave(codigo), {arquitecto.nombre, arquitecto.numero(), QString(), No}});
    return seleccion::Respuesta::Aceptada;
}

void PestanaArquitectos::autoresElegidos(const QList<seleccion::Persona>& autores)
{
    m_codigosArquitectos->vaciar();
    QStringList nombres;
    for (const seleccion::Persona& autor : autores) {
        const QString codigo = QString::number(autor.codigo());
        nombres.append(autor.nombre);
        m_codigosArquitectos->agregarFila({clave(codigo), {codigo}});
    }
    txt_AutorProyecto->setText(nombres.join(QStringLiteral(", ")));
    // The author column follows the new author set exactly: an architect no longer ticked stops
    // being an author.
    for (int i = 0; i < m_arquitectos->numeroFilas(); ++i) {
        const QString codigo = m_arquitectos->fila(i).codigo();
        const bool autor = std::any_of(autores.cbegin(), autores.cend(), [&codigo](const seleccion::Persona& p) {
            return QString::number(p.codigo()).compare(codigo, Qt::CaseInsensitive) == 0;
        });
        m_arquitectos->establecerTexto(i, EsAutor, autor ? Si : No);
    }
}

void PestanaArquitectos::seleccionarArquitectosAutores()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("seleccionarArquitectosAutores"), [this] {
        // Without authors yet, the project's architects are proposed.
        const ModeloLista& origen
            = txt_AutorProyecto->text().remove(QLatin1Char(' ')).isEmpty() ? *m_arquitectos : *m_codigosArquitectos;
        QStringList claves;
        for (int i = 0; i < origen.numeroFilas(); ++i)
            claves.append(origen.fila(i).clave);
        controlesProyecto::marcarEnSeleccion(this, claves);
    });
}

bool PestanaArquitectos::preguntar(const QString& texto, bool noPorDefecto)
{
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
    const QModelIndex actual = lvw_Arquitectos->currentIndex();
    if (!actual.isValid())
        return;
    const int fila = actual.row();
    if (!preguntar(QStringLiteral("¿Realmente desea eliminar el arquitecto ") + m_arquitectos->fila(fila).texto(Nombre)
                   + QStringLiteral("?")))
        return;
    std::vector<FilaLista> quedan;
    for (int i = 0; i < m_arquitectos->numeroFilas(); ++i) {
        if (i != fila)
            quedan.push_back(m_arquitectos->fila(i));
    }
    m_rellenando = true;
    m_arquitectos->vaciar();
    m_arquitectos->agregarFilas(std::move(quedan));
    m_rellenando = false;
}

void PestanaArquitectos::img_BorrarAutores_Click()
{
    txt_AutorProyecto->clear();
    m_codigosArquitectos->vaciar();
    for (int i = 0; i < m_arquitectos->numeroFilas(); ++i)
        m_arquitectos->establecerTexto(i, EsAutor, No);
}

// ---- the list ----

void PestanaArquitectos::img_Porcentajes_Click()
{
    calcularPorcentajesParticipacion(*m_arquitectos);
}

void PestanaArquitectos::lvw_Arquitectos_ItemCheck(int fila)
{
    if (fila < 0 || fila >= m_arquitectos->numeroFilas())
        return;
    if (esPropiaSociedad(*m_arquitectos, fila) && m_arquitectos->fila(fila).marcada) {
        procedimiento::aviso(
            QStringLiteral("No se puede incluir a la propia sociedad como arquitecto perteneciente a ella misma"),
            this);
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
    auto* dialogo = new frmOpcionesArquitecto(*m_arquitectos, this);
    dialogo->ClaveElemento = m_arquitectos->fila(fila).clave;
    dialogo->cargar(m_arquitectos->fila(fila).texto(Porcentaje), esPropiaSociedad(*m_arquitectos, fila));
    dialogo->open();
}

// ---- validation and save ----

bool PestanaArquitectos::comprobarReparto()
{
    // Shares are added in hundredths, as whole numbers, so that shares that make 100 are never
    // refused for a rounding of their binary values.
    qint64 centesimas = 0;
    bool alguna = false;
    for (int i = 0; i < m_arquitectos->numeroFilas(); ++i) {
        const QString parte = m_arquitectos->fila(i).texto(Porcentaje).trimmed();
        if (parte.isEmpty())
            continue;
        const auto valor = formatoNumeros::leer(parte);
        if (!valor)
            throw platform::Error(platform::errors::TypeMismatch, QStringLiteral("No coinciden los tipos"));
        centesimas += std::llround(*valor * 100.0);
        alguna = true;
    }
    if (m_arquitectos->numeroFilas() > 0 && (!alguna || centesimas != 10000)) {
        procedimiento::aviso(alguna ? QStringLiteral("La suma de los porcentajes de participación ha de ser 100.\r\n"
                                                     "Los porcentajes proporcionados suman: ")
                                     + formatoNumeros::texto(double(centesimas) / 100.0)
                                    : QStringLiteral("La suma de los porcentajes de participación ha de ser 100"),
                             this);
        return false;
    }
    return true;
}

bool PestanaArquitectos::confirmarArquitectos()
{
    const int sociedad = propiaSociedad(*m_arquitectos);
    for (int i = 0; i < m_arquitectos->numeroFilas(); ++i) {
        if (i != sociedad && m_arquitectos->fila(i).texto(Porcentaje).trimmed().isEmpty()) {
            if (preguntar(QStringLiteral("Se han hallado en la lista de arquitectos asociados al proyecto arquitectos "
                                         "sin porcentaje de participación.\r\n¿Desea incluir ahora el porcentaje de "
                                         "participación a estos arquitectos?"))) {
                lvw_Arquitectos->setFocus();
                return false;
            }
            break;
        }
    }

    const QList<FilaLista> marcadas = m_arquitectos->filasMarcadas();
    QStringList codigosMarcados;
    for (const FilaLista& f : marcadas)
        codigosMarcados.append(f.codigo());
    const datosProyectos::SociedadConfigurada configurada = datosProyectos::leerSociedadConfigurada(codigosMarcados);
    if (configurada.codigo) {
        const int fila = m_arquitectos->posicion(clave(*configurada.codigo));
        if (fila >= 0 && !esPropiaSociedad(*m_arquitectos, fila)
            && preguntar(QStringLiteral("Ha incluido su sociedad pero no la marcado como tal en la lista de "
                                        "arquitectos.\r\n¿Desea marcar ahora su sociedad en la lista?"))) {
            lvw_Arquitectos->setFocus();
            return false;
        }
    }

    if (sociedad < 0)
        return true;
    if (marcadas.isEmpty()
        && preguntar(QStringLiteral("Ha incluido su sociedad pero no ha seleccionado/incluido ningún arquitecto "
                                    "perteneciente a ella.\r\n¿Desea marcar/incluir ahora los arquitectos "
                                    "pertenecientes a su sociedad?"))) {
        lvw_Arquitectos->setFocus();
        return false;
    }
    for (const FilaLista& f : marcadas) {
        if (!configurada.ajenos.contains(f.codigo()))
            continue;
        if (!preguntar(QStringLiteral("Según los datos obtenidos de la Configuración, el arquitecto ") + f.texto(Nombre)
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
    const int sociedad = propiaSociedad(*m_arquitectos);
    for (int i = 0; i < m_arquitectos->numeroFilas(); ++i) {
        const FilaLista& f = m_arquitectos->fila(i);
        datosProyectos::ArquitectoProyecto a;
        a.codigo = f.codigo();
        a.numCol = f.texto(NumCol);
        a.porcentaje = f.texto(Porcentaje);
        a.esAutor = f.texto(EsAutor).trimmed().toUpper() == Si;
        a.perteneceSociedad = f.marcada;
        a.esPropiaSociedad = i == sociedad;
        enlaces.arquitectos.append(a);
    }
    if (sociedad >= 0)
        proyecto.codigoPropiaSociedad = datosProyectos::leerCodigo(m_arquitectos->fila(sociedad).codigo());
    for (int i = 0; i < m_codigosArquitectos->numeroFilas(); ++i)
        enlaces.autores.append(m_codigosArquitectos->fila(i).texto(0));
}
