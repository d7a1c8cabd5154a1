// Which face the page shows: the bench view, made for a phone beside the
// scanner, or the 80 x 25 PC screen. The bench view where the primary
// pointer is a finger or the window is narrow, unless the user chose.
(function (root) {
  'use strict';

  const kNarrowPx = 600;
  const kAsked = 'korvan-face';  // 'bench' or 'pc' once the user chose

  function storage(root) {
    try {
      return root.localStorage;
    } catch (error) {
      return null;  // no storage for this page: the device decides each time
    }
  }

  function chosenFace(root) {
    const kept = storage(root);
    const asked = kept ? kept.getItem(kAsked) : null;
    if (asked === 'bench' || asked === 'pc') return asked;
    const coarse = root.matchMedia && root.matchMedia('(pointer: coarse)').matches;
    return coarse || root.innerWidth < kNarrowPx ? 'bench' : 'pc';
  }

  function rememberFace(root, face) {
    const kept = storage(root);
    try {
      if (kept) kept.setItem(kAsked, face);
    } catch (error) {
      // Not remembered: the device decides on the next visit.
    }
  }

  const face = { chosenFace: chosenFace, rememberFace: rememberFace };
  if (typeof module === 'object' && module.exports) {
    module.exports = face;
  } else {
    root.KorvanBenchFace = face;
  }
})(this);
