#include "base/comprobacionCambios.h"

#include "platform/ui/dialogservice.h"
#include "platform/ui/maskeddateedit.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

ComprobacionCambios::ComprobacionCambios(const QWidget& ventana, const QStringList& campos)
{
    for (const QString& nombre : campos) {
        QWidget* campo = ventana.findChild<QWidget*>(nombre);
        // findChild gives null for an unknown name, which esCampo rejects, so a missing child and
        // a child of the wrong kind end in the same warning and are left out.
        if (!esCampo(campo)) {
            qWarning().noquote() << "The window" << ventana.objectName() << "has no field named" << nombre;
            continue;
        }
        m_campos.append(campo);
    }
}

ComprobacionCambios ComprobacionCambios::todosLosCampos(const QWidget& ventana, const QStringList& excluidos)
{
    ComprobacionCambios cambios;
    const QList<QWidget*> hijos = ventana.findChildren<QWidget*>();
    for (QWidget* hijo : hijos) {
        if (esCampo(hijo) && !excluidos.contains(hijo->objectName()))
            cambios.m_campos.append(hijo);
    }
    return cambios;
}

bool ComprobacionCambios::esCampo(const QWidget* widget)
{
    if (!widget)
        return false;
    // The edit line of a combo or spin box belongs to that box, which is the field.
    if (qobject_cast<const QLineEdit*>(widget)) {
        const QWidget* padre = widget->parentWidget();
        return !qobject_cast<const QComboBox*>(padre) && !qobject_cast<const QAbstractSpinBox*>(padre);
    }
    return qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)
        || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QCheckBox*>(widget);
}

QString ComprobacionCambios::textoDe(const QWidget* campo)
{
    // Tested ahead of QLineEdit so that a date box is compared by its masked text, blanks
    // included.
    if (const auto* fecha = qobject_cast<const platform::ui::MaskedDateEdit*>(campo))
        return fecha->maskedText();
    if (const auto* caja = qobject_cast<const QLineEdit*>(campo))
        return caja->text();
    if (const auto* rico = qobject_cast<const QTextEdit*>(campo))
        return rico->toPlainText();
    if (const auto* plano = qobject_cast<const QPlainTextEdit*>(campo))
        return plano->toPlainText();
    if (const auto* combo = qobject_cast<const QComboBox*>(campo))
        return combo->currentText();
    // Gives "0", "1" or "2" and never empty text, which lets hayCambios tell a check box without a
    // snapshot from an unticked one.
    if (const auto* marca = qobject_cast<const QCheckBox*>(campo))
        return QString::number(int(marca->checkState()));
    return {};
}

void ComprobacionCambios::anadirValores(std::function<QStringList()> valores)
{
    // The function runs at each snapshot and again at each comparison, so whatever it captures
    // must still exist then.
    m_valores.append([valores = std::move(valores)]() -> QString {
        const QStringList lista = valores();
        if (lista.isEmpty())
            return {};
        // The count in front separates no values (empty text) from a single empty value ("1" and a
        // separator). Two values "a" and "b" become 2, a, b, joined by the separator U+001E.
        return QString::number(lista.size()) + QChar(0x1E) + lista.join(QChar(0x1E));
    });
}

void ComprobacionCambios::tomarInstantanea()
{
    // Both copies are rebuilt in the order of their source lists, because the comparison pairs
    // them by index. A field destroyed meanwhile reads as empty text and keeps its place.
    m_instantanea.clear();
    for (const QPointer<QWidget>& campo : std::as_const(m_campos))
        m_instantanea.append(textoDe(campo));
    m_instantaneaValores.clear();
    for (const std::function<QString()>& valor : std::as_const(m_valores))
        m_instantaneaValores.append(valor());
}

bool ComprobacionCambios::hayCambios() const
{
    for (qsizetype i = 0; i < m_campos.size(); ++i) {
        // Without a snapshot value() yields empty text instead of failing, so any field with
        // content then counts as changed, check boxes apart.
        const QString antes = m_instantanea.value(i);
        if (antes.isEmpty() && qobject_cast<const QCheckBox*>(m_campos.at(i)))
            continue;
        if (textoDe(m_campos.at(i)).toUpper() != antes.toUpper())
            return true;
    }
    for (qsizetype i = 0; i < m_valores.size(); ++i) {
        if (m_valores.at(i)().toUpper() != m_instantaneaValores.value(i).toUpper())
            return true;
    }
    return false;
}

QStringList ComprobacionCambios::nombres() const
{
    QStringList lista;
    for (const QPointer<QWidget>& campo : m_campos)
        lista.append(campo ? campo->objectName() : QString());
    // A destroyed field leaves an empty name, so the positions still match those of the field
    // list.
    return lista;
}

bool permitirCierre(QWidget* ventana, const ComprobacionCambios& cambios, const std::function<bool()>& guardar)
{
    return permitirCierre(ventana, cambios.hayCambios(), guardar);
}

bool permitirCierre(QWidget* ventana, bool hayCambios, const std::function<bool()>& guardar)
{
    if (!hayCambios)
        return true;
    using platform::ui::Button;
    const Button respuesta = platform::ui::message(QStringLiteral("¿Desea guardar los cambios antes de salir?"),
                                                   platform::ui::Buttons::YesNoCancel, platform::ui::Icon::Question,
                                                   QStringLiteral("Pregunta"), Button::Yes, ventana);
    switch (respuesta) {
    case Button::Yes:
        // Without a save function, Yes counts as a save that failed and the window stays open.
        return guardar && guardar();
    case Button::No:
        return true;
    default:
        return false;
    }
}
