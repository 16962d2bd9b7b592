// Server-side menus (Orvanta add-in library, loaded by the compiled menu file).
//
// The menu-building function of a server-side menu registers its main group
// here with the looks of the style editor's styles; the page then passes the
// items its server wrote, in the variable named after the menu, to
// ProduceMenu:
//
//   <script>orvBuildMenu();
//   var nav={items:[{text:"Home",link:"index.html"},
//                   {text:"Shop",link:"shop/",items:[{text:"Shoes",link:"shop/shoes.html"}]}]};
//   if (typeof(nav)!="undefined") ProduceMenu(nav);</script>
//
// ProduceMenu(m): m is an array of items or an object {items, name, styles, menu}.
//   item: text (plain text), or html (markup) in its place; link; target ("new",
//     "top" or a frame name); tip; status; style (an item style's name: "Main
//     Items Style" in the main group and "Sub Items Style" below it when none);
//     groupStyle (a group style's name for its submenu: "Sub Groups Style");
//     items (the submenu's items).
//   name: the menu to add to (the menu built last when none).
//   styles, menu: only for a menu compiled with the engine alone, which
//     brings no styles and no main group: styles maps a name to a look
//     {color, background, font, underline, borderStyle, borderWidth,
//     borderColor, padding, cursor, align, over: {...}, down: {...}}, or to a
//     group look with group: 1; menu gives the main group {type (0 vertical,
//     1 horizontal, 2 bar), corner, x, y, gap, width, style}.
// The items are added after the project's own (before its footer).
(function(w){
var n=null,menus={},last=null;
function S(v){return v==null?'':String(v);}
function N(v){v=parseFloat(v);return isNaN(v)?0:v;}
function esc(t){return S(t).replace(/&/g,'&amp;').replace(/</g,'&lt;').replace(/>/g,'&gt;').replace(/"/g,'&quot;');}
function pad(k){var s='';while(k-->0)s+=' ';return s;}
function soon(f){if(w.Promise)w.Promise.resolve().then(f);else w.setTimeout(f,0);}

// A menu: its name, main group (null until the page makes it), looks, the
// project's items that follow the page's (a function, or null).
function register(name,g,looks,rest,pageBuilds){
 var r={name:S(name),g:g,looks:looks||{},rest:rest||null};menus[r.name]=last=r;
 // A page that passes no items still shows the project's menu.
 if(g&&!pageBuilds)soon(function(){build(r);});
 return r;}

function itemLook(r,name,fallback){var l=r.looks[S(name)];if(l&&l.i)return l;l=r.looks[fallback];
 return l&&l.i?l:{i:[n,n,n],p:[0,0]};}
function groupArgs(r,name){var l=r.looks[S(name)];if(!l||!l.g)l=r.looks['Sub Groups Style'];
 var a=l&&l.g?l.g.slice(0):[0,0,-4,0,0,0,0,n,0,0,0,n,n,100,0,n,0];
 // The page's groups have no name of their own to be shown by.
 a[15]=n;return a;}

function addItems(r,g,items,depth){var i,t,l,it,s;
 for(i=0;i<items.length;i++){t=items[i];if(!t||typeof t!='object')continue;
  l=itemLook(r,t.style,depth?'Sub Items Style':'Main Items Style');
  it=g.addItem(l.i[0],l.i[1],l.i[2],pad(l.p[0])+(t.html!=null?S(t.html):esc(t.text))+pad(l.p[1]),n,n,
   S(t.tip),S(t.status),n,n,n,t.link==null||t.link===''?n:S(t.link),t.target?S(t.target):n,0,0,2,0);
  if(t.items&&t.items.length){s=it.addSubmenu.apply(it,groupArgs(r,t.groupStyle));addItems(r,s,t.items,depth+1);}
}}

// Adds items to the menu's main group.  A group already on the page shows
// them at once, each made once it has its submenu.
function add(r,items){if(!r||!r.g||!items)return;var g=r.g,e=g.el;
 g.el=null;try{addItems(r,g,items,0);}finally{g.el=e;}
 if(e){g.fill();if(g.pm.built)g.pm.place();}}

// The project's items after the page's, then the menu on the page.
function build(r){if(!r||!r.g)return;if(r.rest){var f=r.rest;r.rest=null;f();}r.g.pm.buildMenu();}

function css(kind,s,o){o=o||{};function v(k){return o[k]!=null?o[k]:s[k];}
 orvCreateCSS(0,kind,N(v('align')),v('color')==null?n:S(v('color')),v('background')==null?n:S(v('background')),n,
  v('font')==null?n:S(v('font')),v('underline')?'underline':n,S(v('borderStyle'))||'none',N(v('borderWidth')),
  v('borderColor')==null?n:S(v('borderColor')),S(v('padding'))||'0',v('cursor')==null?1:N(v('cursor')));}

// The main group of a menu compiled with the engine alone, from the page's styles.
function create(r,m){var st=m.styles||{},mo=m.menu||{},k,s,x=0,cs=n;
 for(k in st){if(!st.hasOwnProperty(k)||!st[k]||typeof st[k]!='object')continue;s=st[k];
  if(s.group){css(1,s);r.looks[k]={c:x,g:[0,0,-4,0,0,0,0,x,N(s.gap),1,0,n,n,100,0,n,N(s.width)]};x++;}
  else{css(2,s);css(2,s,s.over);css(2,s,s.down||s.over);r.looks[k]={i:[x,x+1,x+2],p:[0,0]};x+=3;}}
 if(r.looks[S(mo.style)]&&r.looks[S(mo.style)].g)cs=r.looks[S(mo.style)].c;
 r.g=orvCreateMenu(0,0,0,0,1,0,0,0,N(mo.corner),N(mo.x),N(mo.y),0,N(mo.type),cs,N(mo.gap),0,0,n,n,100,0,n,
  N(mo.x),N(mo.y),N(mo.width));}

w.orvServerSideMenu=register;
register.find=function(name){return menus[S(name)]||null;};
register.add=add;
register.build=build;

w.ProduceMenu=function(m){var r;if(m==null||typeof m!='object')return;
 if(m instanceof Array)m={items:m};
 r=m.name!=null?menus[S(m.name)]:last;
 if(!r)r=register(m.name,n,{},n,1);
 if(!r.g){if(typeof orvCreateMenu!='function')return;create(r,m);}
 add(r,m.items instanceof Array?m.items:[]);build(r);};
})(window);
