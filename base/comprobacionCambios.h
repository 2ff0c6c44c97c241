#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QAbstractItemView;

// The unsaved-changes check of the record, impreso, settings and dialog windows: a snapshot of the
// window's field texts, taken after loading and after each save or print, that the closing compares
// with the fields. Texts are kept untrimmed and compared in capitals, so a change of letter case
// alone is no change while an added blank is one. A field is a text box (a date box as shown, its
// blanks included), a rich or plain text box, a combo box (its edit text) or a check box. Besides
// its fields a window may compare option pairs, list views and values of its own. A check box or
// option pair whose snapshot is empty (no snapshot was taken) is never a change.
class ComprobacionCambios
{
public:
    ComprobacionCambios() = default;
    // The children of ventana with these object names, compared in this order; a name that names
    // no field is a programming error and is reported by a warning.
    ComprobacionCambios(const QWidget& ventana, const QStringList& campos);
    // Every field of ventana in the order the window holds them, except those named in excluidos.
    static ComprobacionCambios todosLosCampos(const QWidget& ventana, const QStringList& excluidos = {});

    // An option pair kept as "1" when si is chosen and "0" when no is; with neither chosen the
    // snapshot keeps what it held. A change is si chosen against "0" or not chosen against "1".
    void anadirOpciones(const QAbstractButton* si, const QAbstractButton* no);
    // A list view: its number of rows and each row's first and second column, in list order,
    // compared in capitals.
    void anadirLista(const QAbstractItemView* lista);
    // Values a window keeps of its own (fee lines…), compared one by one in capitals; another
    // number of values is a change.
    void anadirValores(std::function<QStringList()> valores);

    // Copies the current texts into the snapshot.
    void tomarInstantanea();
    // True at the first field whose text differs from the snapshot.
    bool hayCambios() const;

    const QStringList& instantanea() const { return m_instantanea; }
    QStringList nombres() const;
    // What the check compares of one field.
    static QString textoDe(const QWidget* campo);
    static bool esCampo(const QWidget* widget);

private:
    // What is compared beyond the fields: its current value, and whether its snapshot keeps an
    // empty value (an option pair with neither option chosen).
    struct Valor
    {
        std::function<QString()> leer;
        bool esOpcion = false;
    };

    QList<QPointer<QWidget>> m_campos;
    QList<Valor> m_valores;
    QStringList m_instantanea;
    QStringList m_instantaneaValores;
};

// The closing check of a window: when the fields differ from the snapshot it asks
// "¿Desea guardar los cambios antes de salir?" (Yes, No and Cancel). Yes runs guardar, which
// returns true when the data are stored; a refused or failed save keeps the window open. No lets the
// window close without saving, Cancel keeps it open. True when the window may close.
bool permitirCierre(QWidget* ventana, const ComprobacionCambios& cambios, const std::function<bool()>& guardar);
