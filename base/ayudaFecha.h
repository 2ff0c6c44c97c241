#pragma once

#include <QFrame>
#include <QString>

class QLabel;

namespace platform::ui {
class MaskedDateEdit;
}

// The date-format help of the windows with date boxes (the project window, forms A4, A5, the
// certificates and the coordinator appointment): a pale-yellow panel, shp_Ayuda, with the picture
// img_Ayuda and the text lbl_AyudaFecha. One panel serves every date box attached to it: entering a
// box shows the panel, whole and at once, and puts the box's caret at its start; leaving it hides
// the panel. The window places the panel; it starts hidden.
class AyudaFecha : public QFrame
{
    Q_OBJECT

public:
    // The help text, 263 characters: the format on the first line, the parts on the second.
    static const QString Texto;

    // formulario names the window in the error log.
    AyudaFecha(QWidget* padre, const QString& formulario);

    // Attaches a date box; its focus changes run as "<box>_GotFocus" and "<box>_LostFocus".
    void vigilar(platform::ui::MaskedDateEdit* caja);
    // 1 shows the help, 0 hides it; any other value does nothing.
    void mostrarAyuda(int opcion);

    // The design's width, and the height the text's lines need at that width in the label's font
    // (the panel's fixed height, kept as the font changes).
    QSize sizeHint() const override;

    QLabel* img_Ayuda = nullptr;
    QLabel* lbl_AyudaFecha = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    int alturaNecesaria() const;
    void ajustarAltura();

    QString m_formulario;
};
