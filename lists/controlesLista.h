#pragma once

#include "lists/consultaListas.h"

#include <QFrame>
#include <QList>
#include <QString>

#include <functional>

namespace salidasListados {
enum class BotonExportar;
}

class ModeloLista;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QTreeView;

// The search bar of a list window, "fra_CamposBusqueda": the field list (a blank first item, then
// the fields of the list type), the value box and the search button, with the rules the list
// windows share. The value box takes only the keys the chosen field declares (digits for a
// registration number, letters, digits and "-" for a NIF), the projects' date fields take the
// date mask when the field list is left, and choosing no field clears and disables the value box.
// The window holding it runs the searches it asks for.
class BarraBusqueda : public QFrame
{
    Q_OBJECT

public:
    explicit BarraBusqueda(QWidget* parent = nullptr);

    // Only the project list's date fields take the date mask.
    void establecerTipoLista(TipoLista tipoLista);
    // The blank item and then the fields; none is chosen afterwards.
    void cargarCampos(const QList<consultaListas::CampoBusqueda>& campos);
    // Position of the chosen field: 0 the blank item, -1 none.
    int campoElegido() const;
    // The value box's text as shown, blanks and mask placeholders included.
    QString valor() const;
    // True when a field is chosen and the value holds nothing but blanks.
    bool faltaValor() const;
    // No field chosen, no mask and an empty value box.
    void limpiar();

    QLabel* lbl_Titulo1 = nullptr;
    QComboBox* cbo_CampoBusqueda = nullptr;
    QLabel* lbl_Titulo2 = nullptr;
    QLineEdit* msk_ValorBusqueda = nullptr;
    QToolBar* tlb_BotoneraBuscar = nullptr;

signals:
    // The search button, or Enter in the value box.
    void busquedaPedida();
    // The field was taken away by the user (Delete in the field list, or its blank item chosen):
    // the bar is cleared and the list should show every row again.
    void campoQuitado();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void campoCambiado(int indice);
    void campoAbandonado();
    bool teclaAdmitida(const QString& texto) const;

    TipoLista m_tipoLista = TipoLista::Proyectos;
};

// The result list "lvw_Resultados" over modelo: one row per record, whole rows selected, header
// clicks left to the window (which sorts).
QTreeView* crearVistaResultados(QWidget* parent, ModeloLista* modelo);

// The export tool bar "tlb_BotoneraExportar": "Ver listado", "Exportar a Excel", "Exportar a
// PDF" and "Impreso en blanco" ("tlb_BotoneraExportar_1" to "_4"); pulsado gets the button.
QToolBar* crearBotoneraExportar(QWidget* parent,
                                const std::function<void(salidasListados::BotonExportar boton)>& pulsado);
