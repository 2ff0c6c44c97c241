#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

// What the editor's find and replace dialogs share: the search text Text1, the case check box, the
// first button ("&Buscar" or "&Reemplazar"), "&Siguiente" and "&Cancelar", and the place where the
// next search starts. Each is a small window of its own that selects its matches in the editor's
// document control; it lives until it is closed or the editor closes it.
class DialogoBusqueda : public QWidget
{
    Q_OBJECT

public:
    ~DialogoBusqueda() override;

    // Where the next search starts, counted in characters from 0.

protected:
    DialogoBusqueda(QTextEdit* documento, const QString& nombre, const QString& titulo, const QString& nombrePrimero,
                    const QString& textoPrimero);

    // The text the search runs on, in the document's positions.
    virtual QString textoDondeBuscar() = 0;
    // Runs after a match has been selected in the document.
    virtual void trasCoincidencia(qsizetype posicion, qsizetype longitud);
    // Enter in Text1.
    virtual void intro_Text1() = 0;

    bool eventFilter(QObject* vigilado, QEvent* evento) override;

    // Fixes the size of the finished dialog and centres it on the screen.
    void colocar();
    // Moves the focus to boton and presses it when it is enabled.
    static void pulsar(QPushButton* boton);
    void continuarBusquedaEn(qsizetype inicio) { m_inicio = inicio; }

    QPointer<QTextEdit> m_documento;
    QGroupBox* fra_1 = nullptr;
    QGridLayout* m_rejilla = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QGroupBox* fra_2 = nullptr;
    QCheckBox* chk_Coincidir = nullptr;
    QPushButton* Siguiente = nullptr;
    QPushButton* m_primero = nullptr;
    QPushButton* Cancelar = nullptr;

private:
    void Form_Load();
    void primero_Click();
    void Siguiente_Click();
    void Text1_Change();
    // Selects the next match in the document; false, after its message, when there is none.
    bool buscar();

    qsizetype m_inicio = 0;
    // The word was changed since the last search: it starts at the caret and may wrap to the top.
    bool m_palabraNueva = false;
};
