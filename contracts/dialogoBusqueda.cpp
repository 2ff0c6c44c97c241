/*
 * Looks for the typed word in an editor's document and selects each hit there. Changing the word
 * takes the caret as the starting point and leaves only the first button enabled; a hit through
 * that button hands over to Siguiente, which goes on from m_inicio. Both buttons end in buscar(),
 * which gets its text from the derived dialog and reports the hit back through trasCoincidencia().
 * A derived constructor adds its own widgets and then calls colocar().
 */
#include "contracts/dialogoBusqueda.h"

#include "base/procedimiento.h"
#include "resources/imagenes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

DialogoBusqueda::DialogoBusqueda(QTextEdit* documento, const QString& nombre, const QString& titulo,
                                 const QString& nombrePrimero, const QString& textoPrimero)
    : QWidget(nullptr,
              Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , m_documento(documento)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    // Closing destroys the dialog, and it has no parent to do so: it must be created with new, and
    // a pointer kept elsewhere dangles after the close unless it is a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSizeF(8.25);
    setFont(fuente);

    fra_1 = new QGroupBox(this);
    fra_1->setObjectName(QStringLiteral("fra_1"));
    Label1 = new QLabel(QStringLiteral("Buscar"), fra_1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(fra_1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMinimumWidth(217);
    fra_2 = new QGroupBox(fra_1);
    fra_2->setObjectName(QStringLiteral("fra_2"));
    chk_Coincidir = new QCheckBox(QStringLiteral("Coincidir mayúsculas y minúsculas"), fra_2);
    chk_Coincidir->setObjectName(QStringLiteral("chk_Coincidir"));
    auto* casilla = new QVBoxLayout(fra_2);
    casilla->addWidget(chk_Coincidir);
    m_rejilla = new QGridLayout(fra_1);
    m_rejilla->addWidget(Label1, 0, 0);
    m_rejilla->addWidget(Text1, 0, 1);
    // Row 1 of the grid is left empty, and a derived dialog can fill it through m_rejilla.
    m_rejilla->addWidget(fra_2, 2, 0, 1, 2);

    const auto boton = [this](const QString& nombreBoton, const QString& texto) {
        auto* nuevo = new QPushButton(texto, this);
        nuevo->setObjectName(nombreBoton);
        nuevo->setAutoDefault(false);
        nuevo->setMinimumWidth(65);
        return nuevo;
    };
    Siguiente = boton(QStringLiteral("Siguiente"), QStringLiteral("&Siguiente"));
    m_primero = boton(nombrePrimero, textoPrimero);
    Cancelar = boton(QStringLiteral("Cancelar"), QStringLiteral("&Cancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Siguiente);
    botones->addWidget(m_primero);
    botones->addWidget(Cancelar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(fra_1);
    principal->addLayout(botones);

    // Enter and focus changes go to Text1 itself and not to this window, so they are caught by a
    // filter.
    Text1->installEventFilter(this);
    connect(Text1, &QLineEdit::textChanged, this, &DialogoBusqueda::Text1_Change);
    connect(m_primero, &QPushButton::clicked, this, &DialogoBusqueda::primero_Click);
    connect(Siguiente, &QPushButton::clicked, this, &DialogoBusqueda::Siguiente_Click);
    connect(Cancelar, &QPushButton::clicked, this, &QWidget::close);
    // Comes last because it disables buttons that must exist by then.
    Form_Load();
}

DialogoBusqueda::~DialogoBusqueda() = default;

void DialogoBusqueda::Form_Load()
{
    setWindowIcon(QIcon(imagenes::iconoPrograma));
    m_inicio = 0;
    Siguiente->setEnabled(false);
    m_primero->setEnabled(false);
}

void DialogoBusqueda::colocar()
{
    // The size hint counts only the widgets present now; one added later would not enlarge the
    // fixed window.
    setFixedSize(sizeHint());
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
}

void DialogoBusqueda::trasCoincidencia(qsizetype /*posicion*/, qsizetype /*longitud*/) { }

void DialogoBusqueda::primero_Click()
{
    // After a miss the buttons stay as they were, so the same word can be tried again.
    if (!buscar())
        return;
    Siguiente->setEnabled(true);
    m_primero->setEnabled(false);
}

void DialogoBusqueda::Siguiente_Click()
{
    buscar();
}

// The start of the selection is taken, not its end, so a word being lengthened can match where it
// stands: with "cas" selected at 10 to 13, typing "casa" searches from 10.
void DialogoBusqueda::Text1_Change()
{
    // A new search word is looked for from the caret on, not from where the last word was found.
    m_inicio = m_documento ? m_documento->textCursor().selectionStart() : 0;
    m_palabraNueva = true;
    m_primero->setEnabled(true);
    Siguiente->setEnabled(false);
}

bool DialogoBusqueda::buscar()
{
    // The QPointer is null once the editor is destroyed; the search then ends without a message.
    if (!m_documento)
        return false;
    const QString texto = textoDondeBuscar();
    const QString buscado = Text1->text();
    const Qt::CaseSensitivity mayusculas = chk_Coincidir->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The document may have become shorter since the last hit; a start beyond its end counts as no
    // match.
    qsizetype posicion = m_inicio <= texto.size() ? texto.indexOf(buscado, m_inicio, mayusculas) : -1;
    // A new word found nowhere after the caret is looked for from the top once.
    if (posicion < 0 && m_palabraNueva)
        posicion = texto.indexOf(buscado, 0, mayusculas);
    // The first search of a word uses up the wrap, found or not, so later ones stop at the end of
    // the document instead of going round.
    m_palabraNueva = false;
    if (posicion < 0) {
        procedimiento::aviso(QStringLiteral("Texto no encontrado o no hay más ocurrencias en el documento"), this);
        // Gaining the focus selects the whole word through eventFilter(), ready to be typed over.
        Text1->setFocus();
        return false;
    }
    // Positions in the text serve directly as document positions, so textoDondeBuscar() must keep
    // them aligned. A four-letter word found at 10 is selected from 10 to 14 and leaves m_inicio
    // at 13; a single letter at 10 leaves it at 11.
    QTextCursor cursor(m_documento->document());
    cursor.setPosition(int(posicion));
    cursor.setPosition(int(posicion + buscado.size()), QTextCursor::KeepAnchor);
    m_documento->setTextCursor(cursor);
    m_documento->window()->activateWindow();
    m_documento->setFocus();
    // Overlapping matches that share a character are found; a single character moves on.
    m_inicio = posicion + std::max<qsizetype>(buscado.size() - 1, 1);
    // Called after m_inicio is set, so that a start given there with continuarBusquedaEn() is not
    // overwritten.
    trasCoincidencia(posicion, buscado.size());
    return true;
}

bool DialogoBusqueda::eventFilter(QObject* vigilado, QEvent* evento)
{
    if (vigilado == Text1) {
        if (evento->type() == QEvent::FocusIn) {
            Text1->selectAll();
        } else if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                intro_Text1();
                // The key is consumed here and Text1 does not see it; the focus event above is
                // passed on, as the field still needs it.
                return true;
            }
        }
    }
    return QWidget::eventFilter(vigilado, evento);
}

void DialogoBusqueda::pulsar(QPushButton* boton)
{
    // The focus moves first because click() searches at once and a hit gives the focus to the
    // document; moving it afterwards would take it back.
    boton->setFocus();
    if (boton->isEnabled())
        boton->click();
}
