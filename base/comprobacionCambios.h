#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

// The unsaved-changes check by the boxes' texts of the windows whose record is not bound to its
// boxes yet (the bound ones compare their record: base/vinculos.h): a snapshot of the window's field
// texts, taken after loading and after each save, that the closing compares with the fields. Texts
// are kept untrimmed and compared in capitals, so a change of letter case alone is no change while
// an added blank is one. A field is a text box (a date box as shown, its blanks included), a rich or
// plain text box, a combo box (its edit text) or a check box. Besides its fields a window may
// compare values of its own. A check box whose snapshot is empty (no snapshot was taken) is never a
// change.
class ComprobacionCambios
{
public:
    ComprobacionCambios() = default;
    // The children of ventana with these object names, compared in this order; a name that names
    // no field is a programming error and is reported by a warning.
    ComprobacionCambios(const QWidget& ventana, const QStringList& campos);
    // Every field of ventana in the order the window holds them, except those named in excluidos.
    static ComprobacionCambios todosLosCampos(const QWidget& ventana, const QStringList& excluidos = {});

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
    QList<QPointer<QWidget>> m_campos;
    // What is compared beyond the fields.
    QList<std::function<QString()>> m_valores;
    QStringList m_instantanea;
    QStringList m_instantaneaValores;
};

// The closing check of a window: when there are changes (the fields differ from the snapshot) it asks
// "¿Desea guardar los cambios antes de salir?" (Yes, No and Cancel). Yes runs guardar, which
// returns true when the data are stored; a refused or failed save keeps the window open. No lets the
// window close without saving, Cancel keeps it open. True when the window may close.
bool permitirCierre(QWidget* ventana, bool hayCambios, const std::function<bool()>& guardar);
bool permitirCierre(QWidget* ventana, const ComprobacionCambios& cambios, const std::function<bool()>& guardar);
