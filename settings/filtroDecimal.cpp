/*
 * Watches one QLineEdit and keeps its text a decimal number written with a comma. Key presses are
 * handled as they arrive, while the tidying in ordenar waits until the focus leaves the box.
 * Returning true from eventFilter ends a key there; returning false lets it go on to the digits
 * filter and the box.
 */
#include "settings/filtroDecimal.h"

#include "shell/comprobaciones.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

FiltroDecimal::FiltroDecimal(QLineEdit* caja, bool quitarComaFinal)
    : QObject(caja)
    , m_caja(caja)
    , m_quitarComaFinal(quitarComaFinal)
{ }

FiltroDecimal* FiltroDecimal::instalar(QLineEdit* caja, bool quitarComaFinal)
{
    // The digits filter runs after this one, which has the comma and the full stop to itself.
    modFunciones::admitirNumeros(caja, false, true);
    auto* filtro = new FiltroDecimal(caja, quitarComaFinal);
    // Qt calls the filter installed last first, so this call must stay after admitirNumeros.
    caja->installEventFilter(filtro);
    return filtro;
}

// Both steps can apply: "," becomes "0," and then "0" when quitarComaFinal is set. Outer blanks go
// only if a step applies, so " 12 " returns unchanged.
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
    if (evento->type() == QEvent::FocusOut) {
        // Leaving for a menu or another program is not leaving the box.
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) {
            // The text is set only if it differs, since setText clears the undo history and moves
            // the cursor.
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
    // With "1,5" wholly selected a comma replaces it all; with only ",5" selected the key is
    // dropped.
    const bool reemplazaTodo = m_caja->selectedText().size() == texto.size();
    if (texto.contains(QLatin1Char(',')) && !reemplazaTodo)
        return true;
    m_caja->insert(QStringLiteral(","));
    return true;
}
