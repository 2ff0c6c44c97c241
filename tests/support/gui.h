#pragma once

#include <QString>
#include <QWidget>

class QAbstractButton;

namespace testsupport {

// Triggers the action called objectName among window's children, as a click on its menu item
// would. False, with the reason in a warning, when there is no such action or it is disabled:
// QVERIFY(triggerAction(window, "mnu_Proyectos")).
bool triggerAction(QWidget* window, const QString& objectName);

// The control of ventana called nombre; nullptr, with a warning, when there is none (or no window).
template<typename Control> Control* control(const QWidget* ventana, const QString& nombre)
{
    auto* encontrado = ventana ? ventana->findChild<Control*>(nombre) : nullptr;
    if (!encontrado)
        qWarning("No control %s", qPrintable(nombre));
    return encontrado;
}

// Types texto into destino one key at a time, as the keyboard does: the key of each ASCII character
// with its text, any other character (accented letters, "ñ") as its text alone.
void pulsarTeclas(QWidget* destino, const QString& texto);
// Replaces the text of the text box, multi-line box or combo box campo of ventana by typing it.
void teclear(QWidget* ventana, const QString& campo, const QString& texto);
// The text the box, multi-line box, combo box or label campo of ventana shows.
QString texto(const QWidget* ventana, const QString& campo);
// Clicks the button boton of ventana.
void pulsar(QWidget* ventana, const QString& boton);
// A click on the indicator of a check box or option button: they answer clicks on their
// indicator and caption only.
void marcar(QAbstractButton* casilla);

} // namespace testsupport
