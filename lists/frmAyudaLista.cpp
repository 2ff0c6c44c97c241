/*
 * Builds the help panels of the list windows and fills them with texts for one list type. The base
 * constructor lays out icons and labels, leaving the variable labels empty; Form_Load then gets
 * the paragraphs and button explanations from textosDe, which each subclass defines, and puts them
 * in those labels. abrirPanel sets TipoLista between the two steps, since the texts depend on it.
 * The subclasses differ in their number of paragraphs and in their table of groups, which maps
 * list types to the words inserted in the sentences.
 */
#include "lists/frmAyudaLista.h"

#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "lists/iconosListas.h"
#include "platform/core/error.h"
#include "platform/ui/twips.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString TextoBotonImpreso = QStringLiteral(
    "Permite generar la vista previa y posterior impresión de un impreso en blanco del tipo seleccionado.");
const QString TextoBotonDeshabilitado
    = QStringLiteral("En este caso este botón aparece deshabilitado, pues sólo es válido para los impresos.");

// The four texts follow the order of the export buttons, and cargarTextos pairs them with the
// labels by position. plural is inserted after "los", so it has to be a masculine plural:
// "clientes" gives "un listado con los clientes que tenga creados".
QStringList textosBotonera(const QString& plural, bool impresos)
{
    return {QStringLiteral("Permite ver en pantalla un listado con los %1 que tenga creados.").arg(plural),
            QStringLiteral("Permite exportar a Excel el listado de los %1 que tenga creados.").arg(plural),
            QStringLiteral("Permite exportar a PDF el listado de los %1 que tenga creados.").arg(plural),
            impresos ? TextoBotonImpreso : TextoBotonDeshabilitado};
}

QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto = {}, bool negrita = false)
{
    auto* label = new QLabel(texto, padre);
    label->setObjectName(nombre);
    label->setWordWrap(true);
    if (negrita) {
        // font() gives a const reference that is copied here, so the bold copy has to be set back
        // on the label.
        QFont fuente = label->font();
        fuente.setBold(true);
        label->setFont(fuente);
    }
    return label;
}

// Top alignment keeps the icon beside the first line of a paragraph that wraps over several.
QLabel* imagen(QWidget* padre, const QString& nombre, const QIcon& icono)
{
    auto* label = new QLabel(padre);
    label->setObjectName(nombre);
    label->setPixmap(icono.pixmap(16, 16));
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return label;
}

// The stored impresos, in the order of the menu.
const QList<TipoLista> ImpresosBuscar = {
    TipoLista::DatosA1B2,
    TipoLista::DatosA2,
    TipoLista::DatosA3,
    TipoLista::DatosA4A5,
    TipoLista::DatosB1B3B4,
    TipoLista::DatosFinObra,
    TipoLista::DatosCoordinadorSeguridadYSalud,
    TipoLista::DatosB4,
    TipoLista::DatosCertificado,
    TipoLista::DatosComunicadoDireccionYCoordinador,
};

} // namespace

// nombre serves both as the object name and, through m_nombre, as the panel's name when an error
// is recorded. The labels exist once this returns, but the variable ones have no text until
// Form_Load runs.
PanelAyudaLista::PanelAyudaLista(const QString& nombre, int parrafos, QWidget* parent)
    : QWidget(parent)
    , m_nombre(nombre)
{
    setObjectName(nombre);
    construirVentana(parrafos);
}

PanelAyudaLista::~PanelAyudaLista() = default;

// Fills a two-column grid from top to bottom, icons in column 0 and texts in column 1, which takes
// the spare width. The text of each pair advances fila, so its icon has to be added first to land
// on the same row.
void PanelAyudaLista::construirVentana(int parrafos)
{
    setWindowTitle(QStringLiteral("Ayuda"));
    auto* rejilla = new QGridLayout;
    rejilla->setColumnStretch(1, 1);
    rejilla->setHorizontalSpacing(8);
    int fila = 0;
    int marca = 0;
    // Each call takes the next number. With 4 paragraphs, img_Ayuda_0 to img_Ayuda_3 mark them,
    // img_Ayuda_4 marks the tool bar title and img_Ayuda_5 the search title.
    const auto marcaAyuda = [&] {
        QLabel* mark = imagen(this, QStringLiteral("img_Ayuda_%1").arg(marca++), iconosListas::ayuda(this));
        img_Ayuda.append(mark);
        return mark;
    };
    // Object names count from 1 and the list from 0: lbl_Mensaje_1 is lbl_Mensaje.at(0), the only
    // bold paragraph.
    for (int i = 1; i <= parrafos; ++i) {
        QLabel* parrafo = etiqueta(this, QStringLiteral("lbl_Mensaje_%1").arg(i), {}, i == 1);
        lbl_Mensaje.append(parrafo);
        rejilla->addWidget(marcaAyuda(), fila, 0);
        rejilla->addWidget(parrafo, fila++, 1);
    }
    lbl_Titulo_1
        = etiqueta(this, QStringLiteral("lbl_Titulo_1"), QStringLiteral("BOTONERA DE OPERACIONES ADICIONALES"), true);
    rejilla->addWidget(marcaAyuda(), fila, 0);
    rejilla->addWidget(lbl_Titulo_1, fila++, 1);
    lbl_BotoneraOperacionesAdicionales = etiqueta(
        this, QStringLiteral("lbl_BotoneraOperacionesAdicionales"),
        QStringLiteral("En la parte inferior derecha de la pantalla se tiene una botonera. A continuación se explica "
                       "cada botón:"));
    rejilla->addWidget(lbl_BotoneraOperacionesAdicionales, fila++, 1);
    // The icons count from 1 and the label names from 0, so the first row pairs img_Botonera_1
    // with lbl_Botonera_0. The four rows match the four texts of textosBotonera.
    for (int i = 0; i < 4; ++i) {
        img_Botonera.append(imagen(this, QStringLiteral("img_Botonera_%1").arg(i + 1), iconosListas::exportar(i + 1)));
        lbl_Botonera.append(etiqueta(this, QStringLiteral("lbl_Botonera_%1").arg(i)));
        rejilla->addWidget(img_Botonera.last(), fila, 0);
        rejilla->addWidget(lbl_Botonera.last(), fila++, 1);
    }
    lbl_Titulo_2 = etiqueta(this, QStringLiteral("lbl_Titulo_2"), QStringLiteral("BUSCADOR"), true);
    rejilla->addWidget(marcaAyuda(), fila, 0);
    rejilla->addWidget(lbl_Titulo_2, fila++, 1);
    lbl_Buscar_1 = etiqueta(
        this, QStringLiteral("lbl_Buscar_1"),
        QStringLiteral("En la parte inferior de la pantalla se tiene un buscador con el que puede afinar sus "
                       "búsquedas. En la primera lista desplegable puede seleccionar por qué campo buscar. En el "
                       "segundo, ha de proporcionar el valor por el que desea buscar. Por último, haga clic en el "
                       "botón de la lupa o bien presione la tecla Enter."));
    rejilla->addWidget(lbl_Buscar_1, fila++, 1);
    lbl_Buscar_2 = etiqueta(
        this, QStringLiteral("lbl_Buscar_2"),
        QStringLiteral("Si no desea buscar por un campo en concreto, es decir, quiere obtener todos los datos que "
                       "tenga, no debe seleccionar ningún campo en la primera lista (si tiene alguno seleccionado, "
                       "sitúese en la lista y pulse la tecla SUPR o seleccione el elemento en blanco en dicha lista). "
                       "Para buscar, pulse sobre la lupa."));
    rejilla->addWidget(lbl_Buscar_2, fila++, 1);

    cmd_Cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmd_Cerrar->setObjectName(QStringLiteral("cmd_Cerrar"));
    // Constructing the layout with this installs it on the panel; rejilla, created without a
    // parent, gets its owner when it is added to principal.
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(rejilla);
    principal->addWidget(cmd_Cerrar, 0, Qt::AlignRight);
    connect(cmd_Cerrar, &QPushButton::clicked, this, &PanelAyudaLista::cmd_Cerrar_Click);
    // A twip is 1/1440 of an inch, so at 96 dots per inch 7500 by 8400 twips come to 500 by 560
    // pixels.
    procedimiento::fijarMarco(*this, procedimiento::Marco::Herramienta, platform::ui::TwipsScale().size(7500, 8400));
}

// TipoLista must be set before this call, because the texts are chosen by it.
void PanelAyudaLista::Form_Load()
{
    try {
        cargarTextos();
    } catch (const platform::Error& error) {
        procedimiento::registrar(error, m_nombre, QStringLiteral("Form_Load"));
    }
}

void PanelAyudaLista::cargarTextos()
{
    try {
        const std::optional<Textos> textos = textosDe(TipoLista);
        // A list type that belongs to no group leaves the variable labels empty; the titles and
        // the search help, set in construirVentana, still show.
        if (!textos)
            return;
        // Stopping at the shorter list keeps at() within range if a panel's paragraph count and
        // its texts ever differ: surplus texts are dropped and surplus labels stay empty.
        for (int i = 0; i < lbl_Mensaje.size() && i < textos->parrafos.size(); ++i)
            lbl_Mensaje.at(i)->setText(textos->parrafos.at(i));
        for (int i = 0; i < lbl_Botonera.size() && i < textos->botones.size(); ++i)
            lbl_Botonera.at(i)->setText(textos->botones.at(i));
    } catch (const platform::Error& error) {
        procedimiento::registrar(error, m_nombre, QStringLiteral("cargarTextos"));
    }
}

void PanelAyudaLista::cmd_Cerrar_Click()
{
    procedimiento::cerrarVentana(this);
}

// Returns null when desde leads to no window manager or when the window obtained is not a Panel,
// so callers have to allow for it. Both instantiations are in the abrir functions below, which is
// why the template can be defined here.
template<typename Panel>
Panel* PanelAyudaLista::abrirPanel(QWidget* desde, const QString& nombre, ::TipoLista tipoLista)
{
    GestorVentanas* gestor = GestorVentanas::de(desde);
    if (!gestor)
        return nullptr;
    // The factory captures the list type by value, so it does not depend on this call's parameter.
    // It must assign TipoLista before Form_Load, or the texts would be looked up for the wrong
    // type.
    return qobject_cast<Panel*>(gestor->abrirOActivar(nombre, [tipoLista] {
        auto panel = std::make_unique<Panel>();
        panel->TipoLista = tipoLista;
        panel->Form_Load();
        return panel;
    }));
}

// The 4 has to match the paragraphs textosDe builds: the list, then the new, edit and delete
// buttons.
frmAyudaBuscar::frmAyudaBuscar(QWidget* parent)
    : PanelAyudaLista(QStringLiteral("frmAyudaBuscar"), 4, parent)
{ }

frmAyudaBuscar* frmAyudaBuscar::abrir(QWidget* desde, ::TipoLista tipoLista)
{
    return abrirPanel<frmAyudaBuscar>(desde, QStringLiteral("frmAyudaBuscar"), tipoLista);
}

// Takes the first group whose claves hold the type and builds the sentences from its words: for
// Clientes the second paragraph asks for "un nuevo cliente". A type in none of them, such as
// Costes, gives no texts.
std::optional<PanelAyudaLista::Textos> frmAyudaBuscar::textosDe(::TipoLista tipoLista) const
{
    struct Grupo
    {
        // The leading :: is needed because the member TipoLista hides the type of the same name in
        // class scope. TipoLista::Proyectos works without it, since lookup before :: ignores data
        // members.
        QList<::TipoLista> claves;
        const char* plural;
        const char* singular;
        const char* lista;
        // Kept apart from singular because they differ for the impresos: "impreso" when editing,
        // "impreso del tipo seleccionado" when creating one.
        const char* nuevo;
    };
    static const QList<Grupo> grupos = {
        {{TipoLista::Proyectos}, "proyectos", "proyecto", "proyectos", "proyecto"},
        {{TipoLista::Arquitectos}, "arquitectos", "arquitecto", "arquitectos", "arquitecto"},
        {{TipoLista::Aparejadores},
         "arquitectos técnicos",
         "arquitecto técnico",
         "arquitectos técnicos",
         "arquitecto técnico"},
        {{TipoLista::Contratistas}, "contratistas", "contratista", "contratistas", "contratista"},
        {{TipoLista::Clientes}, "clientes", "cliente", "clientes", "cliente"},
        {ImpresosBuscar, "impresos del tipo seleccionado", "impreso", "impresos", "impreso del tipo seleccionado"},
    };
    for (const Grupo& grupo : grupos) {
        if (!grupo.claves.contains(tipoLista))
            continue;
        // The words are plain char literals with accented letters, as in "técnicos", so they are
        // decoded as UTF-8.
        const QString p = QString::fromUtf8(grupo.plural);
        const QString s = QString::fromUtf8(grupo.singular);
        // In the edit paragraph the two-argument arg fills both %1 with the singular and %2 with
        // the list's words in one pass. The impresos group is recognised by its claves being equal
        // to ImpresosBuscar, and only it gets the text of an enabled fourth button.
        return Textos {
            {QStringLiteral("En la lista de la pantalla se muestran todos los %1 que tenga actualmente dados de alta "
                            "en el programa.")
                 .arg(p),
             QStringLiteral("Botón NUEVO: Haga clic en él si desea crear un nuevo %1.")
                 .arg(QString::fromUtf8(grupo.nuevo)),
             QStringLiteral("Botón EDITAR: Si desea modificar los datos de un determinado %1, selecciónelo en la lista "
                            "de %2 (para ello hay que hacer clic sobre él) y haga clic sobre este botón. También puede "
                            "hacer doble clic sobre el %1 que desee editar.")
                 .arg(s, QString::fromUtf8(grupo.lista)),
             QStringLiteral("Botón ELIMINAR: Si desea eliminar un %1 en concreto, selecciónelo en la lista y, a "
                            "continuación, haga clic sobre este botón. Se le pedirá una confirmación de la acción de "
                            "borrado.")
                 .arg(s)},
            textosBotonera(p, grupo.claves == ImpresosBuscar)};
    }
    return std::nullopt;
}

// The 3 has to match the paragraphs textosDe builds: the list, then the select and new buttons.
frmAyudaBuscarSeleccionar::frmAyudaBuscarSeleccionar(QWidget* parent)
    : PanelAyudaLista(QStringLiteral("frmAyudaBuscarSeleccionar"), 3, parent)
{ }

frmAyudaBuscarSeleccionar* frmAyudaBuscarSeleccionar::abrir(QWidget* desde, ::TipoLista tipoLista)
{
    return abrirPanel<frmAyudaBuscarSeleccionar>(desde, QStringLiteral("frmAyudaBuscarSeleccionar"), tipoLista);
}

std::optional<PanelAyudaLista::Textos> frmAyudaBuscarSeleccionar::textosDe(::TipoLista tipoLista) const
{
    struct Grupo
    {
        QList<::TipoLista> claves;
        const char* plural;
        const char* singular;
        const char* botones;
        // Completes the first paragraph, so it begins with a space and brings the full stop that
        // the sentence before it lacks.
        const char* final;
    };
    const char* elDeseado = " de forma que se pueda seleccionar el deseado.";
    // The pick list has no group for the site-direction notices.
    QList<::TipoLista> impresos = ImpresosBuscar;
    // Removed from a local copy, so frmAyudaBuscar still covers this type; here it falls in no
    // group and gets no texts.
    impresos.removeAll(TipoLista::DatosComunicadoDireccionYCoordinador);
    // The architect types are spread over several groups because their endings differ:
    // ArquitectosAutores explains ticking several rows, ArquitectosSimple says that only natural
    // persons are listed and ArquitectosSociedad that only companies are. The first match wins, so
    // a type should appear in one group only.
    const QList<Grupo> grupos = {
        {{TipoLista::Proyectos}, "proyectos", "proyecto", "proyectos", elDeseado},
        {{TipoLista::Arquitectos, TipoLista::CoordinadorSS}, "arquitectos", "arquitecto", "arquitectos", elDeseado},
        {{TipoLista::ArquitectosAutores},
         "arquitectos",
         "arquitecto",
         "arquitectos",
         " de forma que se pueda seleccionar el/los deseado/s. Se permite la selección múltiple de arquitectos "
         "haciendo clic en la casilla situada a la izquierda."},
        {{TipoLista::Aparejadores}, "arquitectos técnicos", "arquitecto técnico", "arquitectos técnicos", elDeseado},
        {{TipoLista::ArquitectosSimple},
         "arquitectos",
         "arquitecto",
         "arquitectos",
         " de forma que se pueda seleccionar el deseado. Sólo se muestran los arquitectos que son personas físicas."},
        {{TipoLista::ArquitectosSociedad},
         "arquitectos",
         "arquitecto",
         "arquitectos",
         " de forma que se pueda seleccionar el deseado. Sólo se muestran los arquitectos que son sociedades."},
        {{TipoLista::Contratistas}, "contratistas", "contratista", "contratistas", elDeseado},
        {{TipoLista::Clientes}, "clientes", "cliente", "clientes", elDeseado},
        {{TipoLista::Costes},
         "costes de referencia",
         "coste de referencia",
         "costes de referencia",
         " de forma que se pueda seleccionar el coste de referencia deseado."},
        {impresos, "impresos del tipo seleccionado", "impreso", "impresos",
         " de forma que se pueda seleccionar el impreso deseado."},
    };
    for (const Grupo& grupo : grupos) {
        if (!grupo.claves.contains(tipoLista))
            continue;
        const QString s = QString::fromUtf8(grupo.singular);
        // The last argument compares with the shortened impresos, the same list the group was
        // built from. Compared with ImpresosBuscar, which has one entry more, it would be false
        // and the fourth button would be described as disabled.
        return Textos {
            {QStringLiteral("En la lista de la pantalla se muestran todos los %1 que tenga actualmente dados de alta "
                            "en el programa")
                     .arg(QString::fromUtf8(grupo.plural))
                 + QString::fromUtf8(grupo.final),
             QStringLiteral("Botón SELECCIONAR: Cuando haya localizado el %1 deseado, selecciónelo en la lista (para "
                            "ello hay que hacer clic sobre él) y a continuación haga clic sobre este botón. También "
                            "puede hacer doble clic sobre el %1 que desee seleccionar.")
                 .arg(s),
             QStringLiteral(
                 "Botón NUEVO: Si el %1 que busca no existe en el programa, puede crearlo haciendo clic sobre "
                 "este botón.")
                 .arg(s)},
            textosBotonera(QString::fromUtf8(grupo.botones), grupo.claves == impresos)};
    }
    return std::nullopt;
}
