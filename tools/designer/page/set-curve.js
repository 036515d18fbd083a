// The set's curve: each level's par and rating as a point on two lines, drawn by the page
// as SVG, each point naming its level on hover (its SVG title) and on focus or a tap (the
// line under the chart). Titles go in as text, never as markup.
const kSvg = 'http://www.w3.org/2000/svg';
const kWidth = 320;
const kHeight = 120;
const kMargin = { left: 28, right: 28, top: 10, bottom: 16 };
const kMostRating = 10;
const kSeries = [
  { key: 'par', className: 'curve-par', name: 'par' },
  { key: 'rating', className: 'curve-rating', name: 'Schwierigkeit' },
];

function element(name, attributes = {}) {
  const made = document.createElementNS(kSvg, name);
  for (const [key, value] of Object.entries(attributes)) made.setAttribute(key, String(value));
  return made;
}

function label(x, y, text, anchor) {
  const made = element('text', { x, y, 'text-anchor': anchor, class: 'curve-label' });
  made.textContent = text;
  return made;
}

// What a point says of its level.
export function pointText(index, { title, par, rating }) {
  const ratingText = rating === null ? '?' : rating.toFixed(1).replace('.', ',');
  return `${index + 1}. ${title}: par ${par ?? '?'}, Schwierigkeit ${ratingText}`;
}

// Draws levels [{title, par, rating}] (par and rating null where unknown) into svg and
// names the focused point in note.
export function drawCurve(svg, note, levels) {
  svg.setAttribute('viewBox', `0 0 ${kWidth} ${kHeight}`);
  const mostPar = Math.max(1, ...levels.map(level => level.par ?? 0));
  const inner = { width: kWidth - kMargin.left - kMargin.right, height: kHeight - kMargin.top - kMargin.bottom };
  const x = index => kMargin.left + (levels.length === 1 ? inner.width / 2 : index * inner.width / (levels.length - 1));
  const y = (value, most) => kMargin.top + inner.height * (1 - value / most);
  const scale = { par: mostPar, rating: kMostRating };
  const parts = [
    element('line', { x1: kMargin.left, y1: kHeight - kMargin.bottom, x2: kWidth - kMargin.right, y2: kHeight - kMargin.bottom, class: 'curve-axis' }),
    label(kMargin.left - 4, kMargin.top + 8, String(mostPar), 'end'),
    label(kWidth - kMargin.right + 4, kMargin.top + 8, String(kMostRating), 'start'),
    label(kMargin.left - 4, kHeight - kMargin.bottom, '0', 'end'),
  ];
  for (const { key, className } of kSeries) {
    const known = levels.map((level, index) => [index, level[key]]).filter(([, value]) => value !== null);
    parts.push(element('polyline', {
      class: className, fill: 'none',
      points: known.map(([index, value]) => `${x(index)},${y(value, scale[key])}`).join(' '),
    }));
    for (const [index, value] of known) {
      const point = element('circle', { cx: x(index), cy: y(value, scale[key]), r: 4, class: className, tabindex: 0, 'data-level': index });
      const text = pointText(index, levels[index]);
      point.setAttribute('aria-label', text);
      const title = element('title');
      title.textContent = text;
      point.append(title);
      for (const event of ['focus', 'pointerenter']) point.addEventListener(event, () => { note.textContent = text; });
      parts.push(point);
    }
  }
  svg.replaceChildren(...parts);
  if (!levels.length) note.textContent = '';
}
