#pragma once

#include "base/origenSeleccion.h"
#include "base/receptorSeleccion.h"
#include "base/tipoLista.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <span>

class QGroupBox;
class QPushButton;
class QRadioButton;

// The small chooser an impreso window shows before a pick list: which kind of person to look
// for. A child window with a tool-window border and no title; a frame of option buttons
// (prefijoOpcion + "_0", "_1", …), "&Aceptar" (cmd_Seleccionar unless named otherwise) and "&Cancelar" (cmd_Cerrar),
// neither of which answers Enter or Escape. Every opening starts at option 0; showing it again
// while it is open only brings it to the front. Aceptar hands the chosen index to the callback
// and closes the dialog; Cancelar closes it alone. It closes with its owner window and never
// calls back once the owner has gone.
class DialogoTipo : public QWidget
{
    Q_OBJECT

public:
    using Eleccion = std::function<void(int indice)>;

    struct Definicion
    {
        // The window's name (its objectName), under which its procedures log their failures.
        QString nombre;
        // The caption of the frame fra_1.
        QString tituloMarco;
        // The objectName prefix of the option buttons ("opt_Perceptor").
        QString prefijoOpcion;
        // The options' captions, in index order.
        QStringList opciones;
        // The objectName of the accepting button.
        QString nombreAceptar = QStringLiteral("cmd_Seleccionar");
    };

    // Shows the dialog for propietario as a child window of its main window, or brings the open
    // one of that name to the front unchanged. alAceptar runs with the chosen index.
    static DialogoTipo* mostrar(QWidget* propietario, const Definicion& definicion, Eleccion alAceptar);

    // An option that opens a pick list: its caption, the list and the list's title.
    struct OpcionLista
    {
        const char16_t* titulo;
        TipoLista tipoLista;
        const char16_t* tituloLista;
    };
    // Shows a chooser whose options (their captions replace definicion's) each open their pick
    // list for propietario, from origen; the person chosen there goes to receptor. opciones are
    // kept, not copied: a table that lasts as long as the program.
    static DialogoTipo* mostrarListas(QWidget* propietario, Definicion definicion,
                                      std::span<const OpcionLista> opciones, OrigenSeleccion origen,
                                      const seleccion::Receptor& receptor);

    DialogoTipo(QWidget* propietario, const Definicion& definicion, Eleccion alAceptar);
    ~DialogoTipo() override;

    // The index of the selected option.
    int seleccion() const;

protected:
    // Called by the callback of an acceptance that did not do its work (a print that opened no
    // preview): the dialog stays open, as after a failure.
    void quedarseAbierto() { m_quedarseAbierto = true; }

private:
    void construirVentana();
    void Form_Load();
    void cmd_Seleccionar_Click();
    void cmd_Cerrar_Click();

    Definicion m_definicion;
    Eleccion m_alAceptar;
    bool m_quedarseAbierto = false;
    QPointer<QWidget> m_propietario;
    // A dialog without an owner (one the main window keeps) calls back whenever it is accepted.
    bool m_conPropietario = false;

    QGroupBox* fra_1 = nullptr;
    QList<QRadioButton*> m_opciones;
    QPushButton* cmd_Seleccionar = nullptr;
    QPushButton* cmd_Cerrar = nullptr;
};
