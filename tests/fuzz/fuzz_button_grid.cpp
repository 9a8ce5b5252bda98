// The button grid and the nine-region cutter under arbitrary sizes, margins, spacings and
// counts: no division by zero, no overflow, every visible cell has the button's size, and the
// cutter's corners keep the margins' size.
#include "FuzzInput.h"
#include "ui/framework/AreaWithMarginsCutter.h"
#include "ui/manager/ScreenButtonsGraphicsWidget.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const QMargins margins(input.take<std::int8_t>(), input.take<std::int8_t>(), input.take<std::int8_t>(),
                           input.take<std::int8_t>());
    const QSizeF widget(input.take<std::int16_t>(), input.take<std::int16_t>());
    const QSizeF button(input.take<std::int8_t>(), input.take<std::int8_t>());
    const int count = input.take<std::uint8_t>();
    const int spacing = input.take<std::int8_t>();
    const GridLayout grid = ComputeGridLayout(margins, widget, button, count, spacing);
    if (grid.visibleCount > count || (grid.visibleCount > 0 && (grid.columns < 1 || grid.rows < 1)))
        std::abort();
    for (int i = 0; i <= grid.visibleCount; ++i) {
        const QRectF cell = GridButtonRect(grid, count, i);
        if (i < grid.visibleCount && cell.size() != button)
            std::abort();
    }

    const QMargins cut(input.take<std::uint8_t>(), input.take<std::uint8_t>(), input.take<std::uint8_t>(),
                       input.take<std::uint8_t>());
    const QRect area(input.take<std::int8_t>(), input.take<std::int8_t>(), input.take<std::uint8_t>(),
                     input.take<std::uint8_t>());
    const AreaWithMarginsCutter cutter(area, cut);
    if (cutter.TopLeft().width() != cut.left() || cutter.BottomRight().height() != cut.bottom() ||
        cutter.Center().width() < 0 || cutter.Center().height() < 0)
        std::abort();
    return 0;
}
