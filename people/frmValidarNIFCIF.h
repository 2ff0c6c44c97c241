#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Checks one tax identifier typed in another window, as a NIF (number and control letter, or a
// foreigner's NIE) or as a CIF. For a NIF whose letter is wrong or missing it offers the correct
// one and writes it back into the caller's box when the user accepts. One instance at a time, a
// child window of the main window; callers never wait for it.
class frmValidarNIFCIF : public QWidget
{
    Q_OBJECT

public:
    enum Opcion { NIF = 0, CIF = 1 };

    explicit frmValidarNIFCIF(QWidget* parent = nullptr);
    ~frmValidarNIFCIF() override;

    // A caller's request: the dialog checks caja's text, trimmed and in capitals, and a correction
    // goes into caja. The dialog opens centred when it is closed; an open one is reused where it
    // stands, with the new box and identifier and, when given, the option. Returns the dialog.
    static frmValidarNIFCIF* solicitar(QLineEdit* caja, std::optional<Opcion> opcion);

    // The box a corrected NIF is written into; never read. A closed caller receives nothing.
    QPointer<QLineEdit> ControlDestino;

    QLabel* lbl_Identificador = nullptr;
    QRadioButton* opt_Identificador_0 = nullptr;
    QRadioButton* opt_Identificador_1 = nullptr;
    QPushButton* cmd_Validar = nullptr;
    QPushButton* cmd_Cerrar = nullptr;

    void cmd_Validar_Click();
    void cmd_Cerrar_Click();

private:
    void construir();
    // False while the dialog stays open for another try.
    bool comprobarNIF(const QString& identificador);
    void comprobarCIF(const QString& identificador);
};
