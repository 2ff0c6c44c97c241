#pragma once

#include <QDialog>
#include <QString>

class ModeloLista;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The options of one row of the project's architects list: its participation share, or its mark
// as the practice's own company. It writes straight into the row whose key is ClaveElemento.
class frmOpcionesArquitecto : public QDialog
{
    Q_OBJECT

public:
    frmOpcionesArquitecto(ModeloLista& arquitectos, QWidget* parent);
    ~frmOpcionesArquitecto() override;

    QString ClaveElemento;

    // The row's share and whether it is the own company, as the dialog opens.
    void cargar(const QString& porcentaje, bool propiaSociedad);
    void cmd_Aceptar_Click();

    QLineEdit* txt_Porcentaje = nullptr;
    QCheckBox* chk_Sociedad = nullptr;
    QPushButton* cmd_Aceptar = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    void chk_Sociedad_Click();
    // False when the own-company mark was refused and nothing changed.
    bool aplicar(int fila);

    ModeloLista& m_arquitectos;
};
