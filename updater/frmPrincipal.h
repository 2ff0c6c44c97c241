#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

// The updater's one window: the user confirms or changes the installation folder and starts the
// update, which holds the window until it ends with a message.
class frmPrincipal : public QDialog
{
    Q_OBJECT

public:
    // carpetaActualizador: where the new program and documents are (the updater's own folder).
    explicit frmPrincipal(const QString& carpetaActualizador, QWidget* parent = nullptr);
    ~frmPrincipal() override;

    // The folder the user picks, or empty text when the user cancels.
    QString BrowseForFolder(QWidget* propietario, const QString& titulo);

private:
    void construirVentana();
    void cmd_Actualizar_Click();
    void cmd_Cambiar_Click();
    void cmd_Salir_Click();
    void mostrarProgreso(const QString& texto);

    QGroupBox* fra_1 = nullptr;
    QLabel* lbl_Titulo = nullptr;
    QLabel* lbl_RutaInstalacion = nullptr;
    QPushButton* cmd_Cambiar = nullptr;
    QLabel* lbl_Mensaje = nullptr;
    QPushButton* cmd_Actualizar = nullptr;
    QPushButton* cmd_Salir = nullptr;
    QString m_carpetaActualizador;
};
