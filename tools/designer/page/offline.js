// The designer's page kept for working without a network: it registers the game's page's
// service worker (sw.js, beside both pages), which keeps both pages whichever of them was
// visited, and hears from it when the page opened from that kept copy.
export function keepForOffline(onKeptCopy) {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.addEventListener('message', event => {
    if (event.data?.plimsawKeptCopy) onKeptCopy();
  });
  navigator.serviceWorker.startMessages();
  // Registered once the page has loaded, so the worker's copying waits for the page's own files.
  const register = () => navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' })
    .catch(error => console.warn('The page is not kept for working without a network:', error.message));
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register, { once: true });
}
