// Actinic menus (Orvanta add-in library, loaded by the compiled menu file
// after its menu-building function has made the menu).
//
// The shop's section list on the page becomes the menu's items: the element
// with the id "menu_sections", a list (UL or OL) whose entries (LI) each hold
// the link (A) of a section and, for its subsections, a list of their own;
// or, when the page has no such element, the array "menu_sections" of
// {name, url, sections: [...]} given by a script of the page.  The list is
// read once the page has been read, then hidden: the menu shows it.
//
// Every name that begins with "menu_" in this file is renamed after the menu
// when the menu is compiled (the menu "nav" reads "nav_sections"), so that
// each menu of a page finds its own list.
(function(w,d){
var K='menu_',ss=w.orvServerSideMenu,r=ss&&ss.find(K.substring(0,K.length-1)),done=0;
if(!r)return;
function trim(s){return String(s==null?'':s).replace(/^\s+|\s+$/g,'');}
function kids(e,tags){var o=[],i;for(i=0;i<e.children.length;i++)if(tags.indexOf(e.children[i].tagName)>=0)o.push(e.children[i]);return o;}
function fromList(list){var o=[],li=kids(list,['LI']),i,a,sub;
 for(i=0;i<li.length;i++){a=kids(li[i],['A'])[0];sub=kids(li[i],['UL','OL'])[0];
  o.push({text:trim((a||li[i].firstChild||{}).textContent),link:a?a.href:null,target:a&&a.target?a.target:null,
   items:sub?fromList(sub):null});}
 return o;}
function fromArray(list){var o=[],i,s;
 for(i=0;i<list.length;i++){s=list[i];if(!s)continue;
  o.push({text:s.name,link:s.url,items:s.sections instanceof Array?fromArray(s.sections):null});}
 return o;}
function run(){if(done)return;done=1;
 var e=d.getElementById(K+'sections'),items=[];
 if(e&&(e.tagName=='UL'||e.tagName=='OL')){items=fromList(e);e.style.display='none';}
 else if(w[K+'sections'] instanceof Array)items=fromArray(w[K+'sections']);
 ss.add(r,items);ss.build(r);}
if(d.readyState=='loading'&&d.addEventListener)d.addEventListener('DOMContentLoaded',run);else run();
})(window,document);
