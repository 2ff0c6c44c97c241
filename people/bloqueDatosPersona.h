#pragma once

#include "base/vinculos.h"
#include "people/datosProfesionales.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QWidget;

// The boxes of a person's data that every person window shows in the same three frames ("Datos
// personales", "Datos de contacto", "Notas"): their names, widths, key filters, the province box,
// the NIF/CIF check button, the person/company captions and the e-mail check. The window places the
// three frames in its own layout; a window with two persons (a client and its representative) makes
// one block per person.
class BloqueDatosPersona : public QObject
{
    Q_OBJECT

public:
    // How the controls of one block are named.
    struct Nombres
    {
        // Added to the name of every box, label-less button and frame: "_Representante".
        QString sufijo;
        // The province box's full name.
        QString provincia = QStringLiteral("cbo_Provincia");
        // Indexes of the labels lbl_Titulo_n of name, surnames, address, postal code, NIF, town,
        // province, e-mail, telephone 1, telephone 2, mobile and fax.
        std::array<int, 12> etiquetas {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        // Digits only in the postal code; letters, digits and one hyphen in the NIF.
        bool filtros = true;
    };

    // The controls are created as children of ventana, inside the three frames.
    explicit BloqueDatosPersona(QWidget& ventana);
    BloqueDatosPersona(QWidget& ventana, const Nombres& nombres);

    QGroupBox* marcoDatosPersonales = nullptr;
    QGroupBox* marcoContacto = nullptr;
    QGroupBox* marcoNotas = nullptr;

    QLineEdit* txt_Nombre = nullptr;
    QLineEdit* txt_Apellidos = nullptr;
    QPlainTextEdit* txt_Domicilio = nullptr;
    QLineEdit* txt_CP = nullptr;
    QLineEdit* txt_NIF = nullptr;
    QToolButton* img_Validar = nullptr;
    QPlainTextEdit* txt_Municipio = nullptr;
    QComboBox* cbo_Provincia = nullptr;
    QLineEdit* txt_Correo = nullptr;
    QLineEdit* txt_Telefono1 = nullptr;
    QLineEdit* txt_Telefono2 = nullptr;
    QLineEdit* txt_Movil = nullptr;
    QLineEdit* txt_Fax = nullptr;
    QPlainTextEdit* txt_Notas = nullptr;

    // The label lbl_Titulo_n of the name (0), surnames (1), … fax (11), in the order of Nombres.
    QLabel* etiqueta(int posicion) const { return m_etiquetas.at(std::size_t(posicion)); }

    // Decides the NIF/CIF check's option and its message for an empty box: true for "Persona
    // física". A block whose window has no person/company choice keeps the default (a person).
    std::function<bool()> esPersonaFisica = [] {
        return true;
    };

    void cargarProvincias(const QStringList& provincias);
    // The person the boxes show, each text trimmed, as a save stores it.
    datosProfesionales::DatosPersona datos() const;
    // Shows a person through the bindings of the boxes.
    void mostrar(const datosProfesionales::DatosPersona& datos);
    void vaciar();

    // The boxes bound to the person they show; the window includes them in its own, so that its
    // unsaved-changes check compares the person as loaded with the person as edited.
    Vinculos& vinculos() { return m_vinculos; }
    // The widgets in tab order: name … province, then e-mail … notes.
    QList<QWidget*> ordenTabulacionPersonales() const;
    QList<QWidget*> ordenTabulacionContacto() const;

    // Captions and surname box of a company ("Empresa", "C.I.F.", surnames disabled and greyed) or
    // a person. The surname's text is kept either way.
    void aplicarTipo(bool sociedad);

    // The e-mail rules of every person window; on a refusal the message is shown, the focus moved
    // to the box and the result is false.
    bool validarCorreo() const;

    void img_Validar_Click();

private:
    QLabel* nuevaEtiqueta(QWidget* padre, int posicion, const QString& texto);
    void vincular();

    QWidget& m_ventana;
    Nombres m_nombres;
    std::array<QLabel*, 12> m_etiquetas {};
    // What the boxes show, as typed.
    datosProfesionales::DatosPersona m_datos;
    Vinculos m_vinculos;
};
