// The page's own About: what it is, its version (the build's hash, which tools/web/offline_site.py
// writes into the page), its licence and its fonts' notices.
import { $ } from './base.js';

const dialog = $('about');
$('version').textContent = document.querySelector('meta[name="version"]').content;
$('about-open').addEventListener('click', () => dialog.showModal());
