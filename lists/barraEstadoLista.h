#pragma once

#include <QStatusBar>

class QLabel;

// The status bar of the list windows: its first panel shows the progress of a search or an export
// and then the number of rows found. Other windows write into it through its name, "sta_1".
class BarraEstadoLista : public QStatusBar
{
    Q_OBJECT

public:
    explicit BarraEstadoLista(QWidget* parent = nullptr);

    void establecerTexto(const QString& texto);
    QString texto() const;

    // "Número de registros hallados: " followed by the count.
    static QString textoCuenta(int filas);

private:
    QLabel* m_panel;
};
