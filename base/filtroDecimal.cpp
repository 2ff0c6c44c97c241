#include "base/filtroDecimal.h"

#include "base/comprobaciones.h"
#include "base/formatoNumeros.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

FiltroDecimal::FiltroDecimal(QLineEdit* caja, bool quitarComaFinal, Modo modo, bool negativos)
    : QObject(caja)
    , m_caja(caja)
    , m_quitarComaFinal(quitarComaFinal)
    , m_modo(modo)
    , m_negativos(negativos)
{ }

FiltroDecimal* FiltroDecimal::instalar(QLineEdit* caja, bool quitarComaFinal)
{
    // The digits filter runs after this one, which has the comma and the full stop to itself.
    modFunciones::admitirNumeros(caja, false, true);
    auto* filtro = new FiltroDecimal(caja, quitarComaFinal, Modo::Decimal);
    caja->installEventFilter(filtro);
    return filtro;
}

FiltroDecimal* FiltroDecimal::instalarCifra(QLineEdit* caja, bool negativos)
{
    auto* filtro = new FiltroDecimal(caja, false, Modo::Cifra, negativos);
    caja->installEventFilter(filtro);
    connect(caja, &QLineEdit::textEdited, filtro, &FiltroDecimal::filtrarEdicion);
    return filtro;
}

int FiltroDecimal::filtrarTeclaCifra(int codigo, const QString& texto, int seleccionados, bool negativos)
{
    if (codigo == '.')
        codigo = ',';
    const bool reemplazaTodo = seleccionados == texto.size();
    if (codigo == ',' && texto.contains(u',') && !reemplazaTodo)
        return 0;
    if (negativos && codigo == '-' && texto.contains(u'-') && !reemplazaTodo)
        return 0;
    return modFunciones::admitirNumeros(codigo, negativos, true);
}

QString FiltroDecimal::filtrarCifra(const QString& texto, bool negativos)
{
    QString filtrado;
    for (const QChar c : texto) {
        const bool cifra = c.isDigit() && c.unicode() < 128;
        if (cifra || c == u',' || c == u'.' || (negativos && c == u'-' && !filtrado.contains(u'-')))
            filtrado.append(c);
    }
    return filtrado;
}

bool FiltroDecimal::teclaDeCifra(const QKeyEvent& tecla)
{
    // The character a key types, as the key filters see it: Backspace is 8, Control with a letter
    // its control code; keys that type nothing (arrows, Delete, Tab) pass.
    const QString escrito = tecla.text();
    const auto modificadores = tecla.modifiers();
    int codigo = 0;
    if (tecla.key() == Qt::Key_Backspace)
        codigo = 8;
    else if ((modificadores & Qt::ControlModifier) && !(modificadores & Qt::AltModifier) && tecla.key() >= Qt::Key_A
             && tecla.key() <= Qt::Key_Z)
        codigo = tecla.key() - Qt::Key_A + 1;
    else if (!escrito.isEmpty() && escrito.front().isPrint())
        codigo = escrito.front().unicode();
    else
        return false;
    const int admitido = filtrarTeclaCifra(codigo, m_caja->text(), int(m_caja->selectedText().size()), m_negativos);
    if (admitido == ',' && codigo == '.') {
        m_caja->insert(u","_s);
        return true;
    }
    return admitido == 0;
}

void FiltroDecimal::filtrarEdicion(const QString&)
{
    if (m_filtrando)
        return;
    // A paste or a drop that is no figure stays as it came, for the window's check to refuse it
    // where the user sees it: taking its digits alone would make another number ("120 m2" 1202,
    // "-5" in a box without negative figures 5).
    const QString texto = m_caja->text();
    const std::optional<double> numero = formatoNumeros::leer(texto);
    if (!numero || (!m_negativos && *numero < 0))
        return;
    const auto filtrar = [this](const QString& t) {
        return filtrarCifra(t, m_negativos);
    };
    const QString filtrado = filtrar(texto);
    if (filtrado == texto)
        return;
    // The caret stays after what it followed: what was dropped before it moves it back.
    const int cursor = m_caja->cursorPosition();
    const int antes = int(filtrar(texto.left(cursor)).size());
    m_filtrando = true;
    m_caja->selectAll();
    m_caja->insert(filtrado);
    m_caja->setCursorPosition(std::min(antes, int(filtrado.size())));
    m_filtrando = false;
}

QString FiltroDecimal::ordenar(const QString& texto, bool quitarComaFinal)
{
    QString recortado = texto.trimmed();
    if (recortado.isEmpty())
        return texto;
    QString resultado = texto;
    if (recortado.startsWith(QLatin1Char(','))) {
        recortado.prepend(QLatin1Char('0'));
        resultado = recortado;
    }
    if (quitarComaFinal && recortado.endsWith(QLatin1Char(','))) {
        recortado.chop(1);
        resultado = recortado;
    }
    return resultado;
}

bool FiltroDecimal::eventFilter(QObject* vigilado, QEvent* evento)
{
    if (vigilado != m_caja)
        return false;
    if (m_modo == Modo::Cifra)
        return evento->type() == QEvent::KeyPress && teclaDeCifra(*static_cast<QKeyEvent*>(evento));
    if (evento->type() == QEvent::FocusOut) {
        // Leaving for a menu or another program is not leaving the box.
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) {
            const QString ordenado = ordenar(m_caja->text(), m_quitarComaFinal);
            if (ordenado != m_caja->text())
                m_caja->setText(ordenado);
        }
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const QString escrito = tecla->text();
    if (escrito != QLatin1String(".") && escrito != QLatin1String(","))
        return false;
    const QString texto = m_caja->text();
    const bool reemplazaTodo = m_caja->selectedText().size() == texto.size();
    if (texto.contains(QLatin1Char(',')) && !reemplazaTodo)
        return true;
    m_caja->insert(QStringLiteral(","));
    return true;
}
