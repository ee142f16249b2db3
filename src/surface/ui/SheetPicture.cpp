/*
 * Draws a sheet by cutting strips off a shrinking rectangle: heading first, then one strip per
 * row, split into equal columns for its groups, each cut into cells from the top. Measurements are
 * in page units, and a single transform set at the start turns them into pixels. There is no page
 * break, so the rows and their gaps have to fit in the 787 units left below the heading.
 */
#include "SheetPicture.h"

namespace SheetPicture
{
namespace
{
    // In page units (a 620-unit-wide page); the image is drawn at the scale given.
    constexpr float margin = 24.0f, groupGap = 8.0f, rowGap = 12.0f;
    constexpr float titleHeight = 20.0f, subtitleHeight = 12.0f, headingGap = 10.0f;
    constexpr float groupTitleHeight = 13.0f, cellHeight = 28.0f, cellPadding = 3.0f;

    const juce::Colour ink { 0xff111111 }, quietInk { 0xff555555 }, rule { 0xffd4d4d8 },
                       frame { 0xffa8a8b0 }, groupBand { 0xff292939 };   // the surface's button colour

    juce::Font sans (float height, bool bold = false)
    {
        return juce::Font (height, bold ? juce::Font::bold : juce::Font::plain);
    }

    juce::Font mono (float height)
    {
        return juce::Font (juce::Font::getDefaultMonospacedFontName(), height, juce::Font::plain);
    }

    void drawLine (juce::Graphics& g, const juce::String& text, juce::Font font, juce::Colour colour,
                   juce::Rectangle<float> area)
    {
        g.setFont (font);
        // The text box is rounded in page units, before the scaling, so at scale 2 its edges fall
        // on even pixels.
        g.setColour (colour);
        // A long function name is narrowed a little, then cut with an ellipsis, never wrapped.
        g.drawFittedText (text, area.toNearestInt(), juce::Justification::centredLeft, 1, 0.7f);
    }

    void drawCell (juce::Graphics& g, const mapsheet::Entry& entry, juce::Rectangle<float> cell)
    {
        // Of the 28 units, the padding leaves 25: 8 for the name, 10.5 for the text and the
        // remaining 6.5 for the message.
        auto inner = cell.reduced (cellPadding, 1.5f);
        drawLine (g, entry.name, sans (7.0f), quietInk, inner.removeFromTop (8.0f));
        drawLine (g, entry.text.isNotEmpty() ? entry.text : juce::String ("-"), sans (9.5f, true), ink,
                  inner.removeFromTop (10.5f));
        drawLine (g, entry.message, mono (7.0f), quietInk, inner);
    }

    void drawGroup (juce::Graphics& g, const mapsheet::Group& group, juce::Rectangle<float> area)
    {
        auto band = area.removeFromTop (groupTitleHeight);
        g.setColour (groupBand);
        g.fillRect (band);
        drawLine (g, group.title, sans (8.0f, true), juce::Colours::white, band.reduced (cellPadding, 0.0f));

        // A copy, because the loop uses it up while the frame below still needs the untouched
        // area.
        auto cells = area.withHeight (cellHeight * (float) group.entries.size());

        for (size_t i = 0; i < group.entries.size(); ++i)
        {
            const auto cell = cells.removeFromTop (cellHeight);

            if (i > 0)
            {
                g.setColour (rule);
                g.drawHorizontalLine ((int) cell.getY(), cell.getX(), cell.getRight());
            }

            drawCell (g, group.entries[i], cell);
        }

        // Drawn last, so it lies over the band and the ends of the rules. Its height comes from
        // this group's own entries, so a short group beside a long one is framed no further than
        // its last cell.
        g.setColour (frame);
        g.drawRect (band.getUnion (area.withHeight (cellHeight * (float) group.entries.size())), 0.75f);
    }

    float rowHeight (const mapsheet::Row& row)
    {
        size_t longest = 0;

        for (const auto& group : row.groups)
            longest = std::max (longest, group.entries.size());

        // The longest group sets the height of the row: with groups of 2 and 3 entries it is 13 +
        // 3 * 28 = 97.
        return groupTitleHeight + cellHeight * (float) longest;
    }
}

juce::Image draw (const mapsheet::Sheet& sheet, int scale)
{
    // The image is not cleared on creation, so the white fill has to cover it before anything else
    // is drawn.
    juce::Image page (juce::Image::RGB, pageWidth * scale, pageHeight * scale, false);
    juce::Graphics g (page);
    g.fillAll (juce::Colours::white);
    g.addTransform (juce::AffineTransform::scale ((float) scale));

    auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) pageWidth, (float) pageHeight).reduced (margin);
    drawLine (g, sheet.title, sans (16.0f, true), ink, area.removeFromTop (titleHeight));
    drawLine (g, sheet.subtitle, sans (8.0f), quietInk, area.removeFromTop (subtitleHeight));
    area.removeFromTop (headingGap);

    for (const auto& row : sheet.rows)
    {
        auto rowArea = area.removeFromTop (rowHeight (row));
        const auto count = (float) row.groups.size();
        // Three groups in the 572 units between the margins get (572 - 16) / 3, about 185.3 each.
        const auto groupWidth = (rowArea.getWidth() - groupGap * (count - 1.0f)) / count;

        for (const auto& group : row.groups)
        {
            drawGroup (g, group, rowArea.removeFromLeft (groupWidth));
            rowArea.removeFromLeft (groupGap);
        }

        area.removeFromTop (rowGap);
    }

    return page;
}
}
